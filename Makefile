# The README's commands, and a few more.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps configure build run try-sefrin test bench sanitize fuzz clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-durnix $(BUILD)

# Sefrin on a fake application and a two-patch package made in a temporary folder.
try-sefrin: build
	@scripts/try-sefrin $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-bench $(BUILD)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, with leak checks.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
sanitize: deps
	@scripts/run-sanitized $(SANITIZE_BUILD) "$(SANITIZE_FLAGS)" $(JOBS)

# libFuzzer targets of every reader of outside input, built with clang; each runs for
# FUZZ_SECONDS (60 by default).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
