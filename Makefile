# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

# The same sources again with AddressSanitizer and UndefinedBehaviorSanitizer, where the fuzz
# targets are built and run too (cmake/Checks.cmake).
CHECKS ?= $(BUILD)-checks

.PHONY: run test deps build checks property memcheck

deps:  ## install the Debian packages the build and tests need
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/src/tavrel

# The tests build with warnings as errors (TAVREL_WERROR), both here and in the checks' build.
test: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DTAVREL_WERROR=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) checks

$(CHECKS)/CMakeCache.txt: | deps
	cmake -S . -B $(CHECKS) -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON -DTAVREL_FUZZ=ON \
	    -DTAVREL_BENCH=OFF

checks: deps $(CHECKS)/CMakeCache.txt  ## the whole suite under the sanitizers, and the fuzz run
	cmake -S . -B $(CHECKS) -DTAVREL_WERROR=ON
	cmake --build $(CHECKS) -j $(JOBS)
	cd $(CHECKS) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

property: build  ## the property test with 100,000 user actions (TAVREL_SEED=n for another seed)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen TAVREL_EVENTS=100000 QTEST_FUNCTION_TIMEOUT=3600000 \
	    tests/forms/test_property

memcheck: build  ## a scripted session of the real program under valgrind
	tests/memory/memcheck.sh $(BUILD)/src/tavrel
