# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Two entry points for a fresh Debian 12 or 13 machine: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

# Each kind of build has a folder of its own, so that one never changes another's settings:
# `make run` builds the program alone with the defaults (no tests, no warnings as errors), `make
# test` the tests and benchmarks with warnings as errors, `make bench` optimised for measuring.
TEST_BUILD ?= $(BUILD)-test
BENCH      ?= $(BUILD)-bench
# The same sources again with AddressSanitizer and UndefinedBehaviorSanitizer, where the fuzz
# targets are built and run too (cmake/Checks.cmake).
CHECKS ?= $(BUILD)-checks

.PHONY: run test deps test-deps build test-build checks property memcheck bench tidy test-release test-other \
        windows-deps windows test-windows

deps:  ## install the Debian packages building and running the program need
	@scripts/install-deps.sh

test-deps:  ## the same, and what the tests, the benchmarks and the checks need
	@scripts/install-deps.sh --test

windows-deps:  ## the same as deps, and the cross toolchain, NSIS and Wine (Debian 13 and later)
	@scripts/install-deps.sh --windows

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Where no window can open, the program says in one line which display did not answer.
run: build
	@$(BUILD)/src/tavrel

# The tests build with warnings as errors (TAVREL_WERROR), both here and in the checks' build,
# and the benchmarks build with them, so that a change that breaks one shows here.
$(TEST_BUILD)/CMakeCache.txt: | test-deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

test-build: test-deps $(TEST_BUILD)/CMakeCache.txt
	cmake -S . -B $(TEST_BUILD) -DTAVREL_WERROR=ON -DTAVREL_BENCH=ON -DBUILD_TESTING=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	cd $(TEST_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) checks

$(CHECKS)/CMakeCache.txt: | test-deps
	cmake -S . -B $(CHECKS) -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON -DTAVREL_FUZZ=ON

checks: test-deps $(CHECKS)/CMakeCache.txt  ## the whole suite under the sanitizers, and the fuzz run
	cmake -S . -B $(CHECKS) -DTAVREL_WERROR=ON
	cmake --build $(CHECKS) -j $(JOBS)
	cd $(CHECKS) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

property: test-build  ## the property test with 100,000 user actions (TAVREL_SEED=n for another seed)
	cd $(TEST_BUILD) && QT_QPA_PLATFORM=offscreen TAVREL_EVENTS=100000 QTEST_FUNCTION_TIMEOUT=3600000 \
	    tests/forms/test_property

memcheck: test-deps build  ## a scripted session of the real program under valgrind
	tests/memory/memcheck.sh $(BUILD)/src/tavrel

$(BENCH)/CMakeCache.txt: | test-deps
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF

bench: test-deps $(BENCH)/CMakeCache.txt  ## the benchmarks, optimised; run them as bench/README.md says
	cmake -S . -B $(BENCH) -DTAVREL_BENCH=ON
	cmake --build $(BENCH) -j $(JOBS)
	@echo "Built in $(BENCH). Run bench/run_numtext.sh $(BENCH) (or run_startup, run_reaction," \
	      "run_callgrind), or make -C $(BENCH) bench-numtext."

# clang-tidy with the checks of .clang-tidy over our own sources (not Qt's, not moc's output),
# compiled as $(TEST_BUILD) compiles them (its compile_commands.json); any finding fails.
tidy: test-build  ## clang-tidy over the program's, the tests' and the tools' sources
	@scripts/install-deps.sh "clang-tidy-14|clang-tidy"
	$$(command -v run-clang-tidy-14 || command -v run-clang-tidy) -p $(TEST_BUILD) -j $(JOBS) -quiet '^$(CURDIR)/(src|tests|bench|data)/'

# `make test` again in a fresh root of another Debian release, made with debootstrap from this
# machine's archive and removed afterwards: RELEASE is bookworm, trixie or testing. test-other is
# the other supported release: Debian 13 on Debian 12, Debian 12 on Debian 13. Only committed
# work is tested there (the root gets a clean clone of HEAD).
RELEASE ?= other
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
test-release:  ## make test in a fresh root of Debian $(RELEASE) (bookworm, trixie, testing)
	@scripts/install-deps.sh debootstrap
	$(SUDO) scripts/release-root.sh $(RELEASE) make test

test-other:  ## make test in a fresh root of the other supported Debian release
	$(MAKE) test-release RELEASE=other

# The Windows program, cross-built with MinGW-w64 against a Qt built once from Debian's own
# qt6-base source and cached in ~/.cache/tavrel: build-windows/dist/ gets the portable zip and the
# installer. Debian 12 builds it in a Debian 13 root (see scripts/windows.sh), which needs root.
windows:  ## the Windows zip and installer in build-windows/dist/
	scripts/windows.sh build

test-windows:  ## the same, then every Windows test under Wine
	scripts/windows.sh test
