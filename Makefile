# Thin wrappers over the CMake presets. `make test PRESET=sanitize` uses another preset than release, and
# `make run ARGS="--size 1280x720"` passes options on. `JOBS=4` builds and tests on 4 cores rather than all.
PRESET ?= release
BUILD = build/$(PRESET)
SOURCES = $(shell find src tools sample tests bench -name '*.h' -o -name '*.cpp')

.PHONY: all run test bench fuzz format check-format packages configure

all: configure
	$(if $(JOBS),CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS)) cmake --build $(BUILD)

run: configure
	cmake --build $(BUILD) --target vexa vexa-sample-server sample script-reference
ifneq ($(DISPLAY)$(WAYLAND_DISPLAY),)
	$(BUILD)/bin/vexa-sample-server -- $(BUILD)/bin/vexa $(ARGS)
else
	@echo "There is no display, so the sample plays by itself off screen."
	sample/road/play $(BUILD) $(BUILD)/road --size 960x540 $(ARGS)
	@echo "There was no display. The sample has played by itself, and left these screenshots:"
	@ls $(BUILD)/road/data/*.png
endif

test: all
	ctest --preset $(PRESET) --parallel $(or $(JOBS),$(shell nproc)) $(ARGS)

bench: configure
	cmake --build $(BUILD) --target vexa-bench
	$(BUILD)/bin/vexa-bench $(ARGS)

# `make fuzz TARGET=push`. Leaks are looked for once, at the end: a search after each input would take all the time.
fuzz: override PRESET := sanitize
fuzz: configure
	cmake --build $(BUILD) --target vexa-fuzz
	$(BUILD)/bin/vexa-fuzz --target=$(TARGET) -max_total_time=180 -max_len=16384 -timeout=20 -detect_leaks=0 \
		-artifact_prefix=$(BUILD)/fuzz/$(TARGET)- $(ARGS) $(BUILD)/fuzz/$(TARGET)

format: packages
	@clang-format-19 -i $(SOURCES)

check-format: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

# A preset of its own may need more, as arm64 does in packages-arm64.txt.
packages:
	@tools/install-packages packages.txt $(wildcard packages-$(PRESET).txt)

configure: packages
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)
