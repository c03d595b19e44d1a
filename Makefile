# SPDX-License-Identifier: MIT
# make run: install what is missing, build, start Kromalo.
# make test: install what is missing, build, run every test.
BUILD ?= build
SANITIZED ?= build-asan
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps build build-sanitized run test bench package clean

all: build

deps:
	@scripts/install-deps

# Configured every time, so that CMAKE_FLAGS always apply; with a cache that is quick.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The same program and tests under AddressSanitizer and UndefinedBehaviorSanitizer.
build-sanitized: deps
	cmake -S . -B $(SANITIZED) -DCMAKE_BUILD_TYPE=Debug -DKROMALO_SANITIZE=ON -DKROMALO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZED) -j $(JOBS)

run: build
	$(BUILD)/kromalo

test: build build-sanitized
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZED) --output-on-failure -j $(JOBS)

bench: build
	bench/run $(BUILD)

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(SANITIZED)
