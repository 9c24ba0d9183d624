// Child processes: bytes handed to a tool's standard input, and its standard error kept apart
// from its output when asked.

#include "processrunner.h"

#include <gtest/gtest.h>

namespace sefrin {
namespace {

ProcessRequest shell(const char *script)
{
    ProcessRequest request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments = {QStringLiteral("-c"), QString::fromUtf8(script)};
    return request;
}

TEST(QtProcessRunner, WritesInputAndKeepsErrorsApartWhenAsked)
{
    QtProcessRunner runner;
    ProcessRequest request = shell("cat; echo error >&2");
    request.input = QByteArray(200000, 'x'); // more than a pipe holds at once
    request.channels = OutputChannels::OutputOnly;
    ProcessResult result = runner.run(request);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.output, request.input);

    request.channels = OutputChannels::Merged;
    request.input = "in\n";
    result = runner.run(request);
    EXPECT_EQ(result.output, QByteArray("in\nerror\n"));
}

TEST(QtProcessRunner, WithoutInputAToolReadsNothing)
{
    QtProcessRunner runner;
    const ProcessResult result = runner.run(shell("wc -c"));
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.output.trimmed(), QByteArray("0"));
}

} // namespace
} // namespace sefrin
