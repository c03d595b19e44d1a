# SPDX-License-Identifier: MIT
# make run: install what building and running need, build the program, start it.
# make test: install what the tests need too, build, run every test.
BUILD ?= build
SANITIZED ?= build-asan
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# BENCH=ON builds the benchmarks with the tests (CI does, so that they never break unseen).
BENCH ?= OFF
# The soak's length in make test; make soak runs its long form (KROMALO_SOAK_SECONDS).
TEST_SOAK_SECONDS ?= 30
KROMALO_SOAK_SECONDS ?= 120

.PHONY: all build build-sanitized run test soak bench package clean

all: build

# Configured every time, so that CMAKE_FLAGS always apply; with a cache that is quick. A new
# tree is built by Ninja, which starts the next job sooner than make; one made before keeps
# its own generator.
configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja) $(2) $(CMAKE_FLAGS)
# Line tables are all that a backtrace needs, and build faster than full debugging data.
release = $(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" $(1))

build:
	@scripts/install-deps $(if $(filter ON,$(BENCH)),bench) test
	$(call release,$(if $(filter ON,$(BENCH)),-DKROMALO_BENCH=ON))
	cmake --build $(BUILD) -j $(JOBS)

# The same program and tests under AddressSanitizer and UndefinedBehaviorSanitizer; line
# tables are all that their reports need, and build faster than full debugging data.
build-sanitized:
	@scripts/install-deps test
	$(call configure,$(SANITIZED),-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DKROMALO_SANITIZE=ON -DKROMALO_BENCH=OFF)
	cmake --build $(SANITIZED) -j $(JOBS)

# Only what the window needs: no test or benchmark is built before it opens.
run:
	@scripts/install-deps run
	$(call release)
	cmake --build $(BUILD) -j $(JOBS) --target kromalo
	$(BUILD)/kromalo

# The soak runs once, short, under the sanitizers, where it catches the most.
test: build build-sanitized
	@scripts/run-tests $(BUILD) $(SANITIZED) $(JOBS) $(TEST_SOAK_SECONDS)

soak: build
	KROMALO_SOAK_SECONDS=$(KROMALO_SOAK_SECONDS) ctest --test-dir $(BUILD) --output-on-failure --label-regex soak

bench:
	@scripts/install-deps bench
	$(call release,-DKROMALO_BENCH=ON)
	cmake --build $(BUILD) -j $(JOBS)
	bench/run $(BUILD)

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(SANITIZED)
