# Thin wrappers over the CMake presets. `make test PRESET=sanitize` uses another preset than release, and
# `make run ARGS="--size 1280x720"` passes options on.
PRESET ?= release
BUILD := build/$(PRESET)
SOURCES = $(shell find src tools sample tests bench -name '*.h' -o -name '*.cpp')

.PHONY: all run test bench format check-format packages configure

all: configure
	cmake --build $(BUILD)

run: configure
	cmake --build $(BUILD) --target vexa vexa-sample-server sample
	$(BUILD)/bin/vexa-sample-server -- $(BUILD)/bin/vexa $(ARGS)

test: all
	ctest --preset $(PRESET) --parallel $(shell nproc) $(ARGS)

bench: configure
	cmake --build $(BUILD) --target vexa-bench
	$(BUILD)/bin/vexa-bench $(ARGS)

format: packages
	@clang-format-19 -i $(SOURCES)

check-format: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

packages:
	@tools/install-packages

configure: packages
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
