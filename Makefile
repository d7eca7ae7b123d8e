# Front door for players and CI. Each target installs what it needs first.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
SOAK_CUPS ?= 100

.PHONY: deps test-deps run build install test asan soak bench storm fuzz clean web serve-web test-web bench-web

deps:
	@scripts/install-deps.sh

# What the tests use beyond the game's own packages (X server, validators, Python, clang).
test-deps:
	@scripts/install-test-deps.sh

build: deps
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/release -j $(JOBS)

# The game, its menu entry, icon, AppStream data and manual page under PREFIX (DESTDIR honoured).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/release --prefix "$(PREFIX)"

run: build
	$(BUILD)/release/aircup $(ARGS)

test: test-deps
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRCUP_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure -j $(JOBS)

asan: test-deps
	cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DAIRCUP_WERROR=ON -DAIRCUP_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/asan -j $(JOBS)
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# SOAK_CUPS whole cups played by the built-in player in the sanitizer build: no reports, every
# cup on its podium, no memory growth from the tenth cup to the last. Results in $(BUILD)/soak.
soak: test-deps
	cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DAIRCUP_WERROR=ON -DAIRCUP_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/asan -j $(JOBS) --target aircup
	python3 tests/proof/soak.py --binary $(BUILD)/asan/aircup --cups $(SOAK_CUPS) --out $(BUILD)/soak

# The benchmarks, then the cost of play of the whole process: a match by the built-in player in
# a window under Xvfb at 1280x720 and 1920x1080 (game and X server CPU per present and
# megapixel on SDL's software path, on two cores and with the renderer the game picks; time to
# the first picture; peak memory; the OpenGL pitch frame), medians of COST_ROUNDS rounds of
# COST_SECONDS each, in one table beside the goals, also in $(BUILD)/release/cost_of_play.txt.
bench: build
	@scripts/install-deps.sh xvfb imagemagick python3 util-linux
	@for b in $(BUILD)/release/bench_*; do echo "== $$b"; $$b; done
	@bench/cost_of_play.sh $(BUILD)/release $(or $(COST_SECONDS),10)

# Touch storms at full length: five random fingers for 100000 frames in each layout, every
# frame's dump checked. STORM_SEED shifts the seeds to look further.
storm: deps
	cmake -S . -B $(BUILD)/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIRCUP_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD)/test -j $(JOBS) --target aircup aircup_tests
	cd $(BUILD)/test/tests && AIRCUP_STORM_FRAMES=100000 AIRCUP_STORM_SEED=$(or $(STORM_SEED),0) \
		./aircup_tests --gtest_filter='BothLayouts/TouchStorm.*'

# The browser build (WebAssembly), its local server and its tests in headless Chromium.
web:
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/web-build.sh

serve-web: web
	node web/serve.mjs $(BUILD)/web/dist $(or $(PORT),8080)

test-web: web
	BUILD=$(BUILD) scripts/web-test.sh

# The browser build's first frame on a phone's link (10 Mbit/s, 80 ms, CPU 4x slower) and the
# bytes it fetches, written to $(BUILD)/web/bench.json.
bench-web: web
	BUILD=$(BUILD) scripts/web-test.sh --bench

# libFuzzer targets built with clang, each run for FUZZ_SECONDS (default 60).
fuzz: test-deps
	BUILD=$(BUILD) JOBS=$(JOBS) fuzz/run.sh

clean:
	rm -rf $(BUILD)
