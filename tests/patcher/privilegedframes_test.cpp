// The frames between the applier and its privileged helper: what is written reads back the
// same, and the helper's reader, which runs as root on the user's input, refuses anything that
// is not exactly one well-formed message.

#include "privilegedframes.h"

#include <gtest/gtest.h>

namespace sefrin {
namespace {

using namespace PrivilegedFrames;
using namespace std::string_literals;

// A reader that looked for the next comma, and did not count off the stated length, would cut
// "/home/u/My App:1,2" in two.
PrivilegedRequest sampleRequest()
{
    // Paths with the bytes that matter to framing: separators, a line end, non-UTF-8.
    return {"/home/u/My App:1,2",
            {{PrivilegedAction::ClearLocked, "/home/u/My App:1,2"},
             {PrivilegedAction::HandToUser, "/home/u/My App:1,2/a\nb"},
             {PrivilegedAction::GiveBack, "/home/u/My App:1,2/\xff\xfe"}}};
}

TEST(PrivilegedFrames, ARequestReadsBackTheSame)
{
    // A refused request is nullopt, which never equals the sample, so the comparison needs no
    // check for a value before it.
    const std::optional<PrivilegedRequest> read = decodeRequest(encodeRequest(sampleRequest()));
    EXPECT_EQ(read, sampleRequest());
    // Fixes the bytes themselves, because a change made to writer and reader alike would still
    // pass the round trip. A field is its length in bytes, a colon, the content and a comma, so
    // "/a/b" becomes "4:/a/b,". The order is magic with version, application, number of
    // operations, then action and path for each operation.
    EXPECT_EQ(encodeRequest({"/a", {{PrivilegedAction::HandToUser, "/a/b"}}}),
              "27:sefrin-privileged-request 2,2:/a,1:1,12:hand-to-user,4:/a/b,");
}

TEST(PrivilegedFrames, ResultsReadBackTheSame)
{
    PrivilegedResult many;
    // Goes five past the cap: the list stops growing at kMaxListedFailures while failureCount goes
    // on, so the total must be taken from failureCount and not from the size of the list.
    for (std::size_t i = 0; i < PrivilegedResult::kMaxListedFailures + 5; ++i)
        many.addFailure("/app/" + std::to_string(i), "Operation not permitted");
    PrivilegedResult one;
    one.addFailure("/app/x,y:z", "a reason, with a comma");
    one.changed = 7;
    const std::vector<PrivilegedResult> results = {PrivilegedResult(), one, many};
    EXPECT_EQ(many.failures.size(), PrivilegedResult::kMaxListedFailures);
    EXPECT_EQ(many.failureCount, PrivilegedResult::kMaxListedFailures + 5);
    EXPECT_EQ(decodeResults(encodeResults(results)), results);
    // An answer with no results is valid and reads as an empty vector, distinct from the nullopt
    // of an unreadable one.
    EXPECT_EQ(decodeResults(encodeResults({})), std::vector<PrivilegedResult>());
}

TEST(PrivilegedFrames, RefusesMalformedRequests)
{
    const std::string good = encodeRequest(sampleRequest());
    // Valid up to its closing comma, so that a row built on it is refused for the fields it adds
    // and not for its magic.
    const std::string magic = "27:sefrin-privileged-request 2,";
    // Where the length is not the point it is kept right, as in 12 for "hand-to-user".
    // "0000000002" has the value 2 and is refused for its form alone. The rows with a NUL need the
    // s suffix, since a plain literal would end at the NUL and test a message cut short instead.
    struct Case {
        const char *name;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"the first version", "27:sefrin-privileged-request 1,2:/a,1:0,"},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte after the end", good + "x"},
        {"a second request after the first", good + good},
        {"a length beyond the input", magic + "99:/a,1:0,"},
        {"a length without digits", magic + ":/a,1:0,"},
        {"a signed length", magic + "+2:/a,1:0,"},
        {"a length with too many digits", magic + "0000000002:/a,1:0,"},
        {"no comma after a field", magic + "2:/a;1:0,"},
        {"more operations counted than given", magic + "2:/a,1:1,"},
        {"a count that is not a number", magic + "2:/a,2:-1,"},
        {"an unknown action", magic + "2:/a,1:1,5:chmod,2:/a,"},
        {"an owner to give", magic + "2:/a,1:1,12:change-owner,2:/a,9:root:root,"},
        {"a mode to set", magic + "2:/a,1:1,11:change-mode,2:/a,4:4777,"},
        {"an argument after a path", magic + "2:/a,1:1,12:hand-to-user,2:/a,9:root:root,"},
        {"a NUL in a path", magic + "2:/a,1:1,12:clear-locked,4:/a\0b,"s},
        {"a NUL in the application", magic + "3:/\0a,1:0,"s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeRequest(c.bytes));
    }
    EXPECT_FALSE(decodeRequest(std::string(kMaxRequestBytes + 1, ' ')));
}

TEST(PrivilegedFrames, RefusesMalformedResults)
{
    const std::string magic = "27:sefrin-privileged-results 2,";
    // After the number of results, each result gives its failure count, its count of changes, the
    // number of failures listed, and then a path and a reason for each of those. In "fewer listed
    // than said" the fields 2, 0, 2 promise two pairs, but only "/a" with "r" follows.
    struct Case {
        const char *name;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"a request's magic", "27:sefrin-privileged-request 2,1:0,"},
        {"the first version", "27:sefrin-privileged-results 1,1:1,1:0,1:0,"},
        {"more listed than counted", magic + "1:1,1:0,1:0,1:1,2:/a,1:r,"},
        {"fewer listed than said", magic + "1:1,1:2,1:0,1:2,2:/a,1:r,"},
        {"more listed than ever listed", magic + "1:1,3:999,1:0,3:101,"},
        {"no count of changes", magic + "1:1,1:0,1:0,"},
        {"a byte after the end", magic + "1:0,x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeResults(c.bytes));
    }
}

} // namespace
} // namespace sefrin
