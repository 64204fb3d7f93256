# The two commands of the README. Both install what is missing, configure and build; a second
# run reuses the build and is quick.
JOBS ?= $(shell nproc)
# The inner makes that cmake --build starts inherit this; their directory lines are only noise.
MAKEFLAGS += --no-print-directory

.PHONY: play test asan debug-build bench fuzz loadtest autoplay gallery clean packages web web-serve web-check

play: packages
	cmake --preset release > /dev/null
	cmake --build build/release -j $(JOBS) --target icerub
	./build/release/icerub $(ARGS)

# The debug build carries the address and undefined-behaviour sanitizers, so the suite runs once,
# under them. asan is its old name.
test asan: debug-build
	ctest --preset debug -j $(JOBS)

# CI treats warnings as errors, keeps only line tables, which is all the sanitizers' reports
# need (a fifth less compile time than full debug information), and compiles the game's libraries
# as a few large files.
debug-build: packages
	cmake --preset debug $(if $(CI),-DICERUB_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DICERUB_UNITY_BUILD=ON) > /dev/null
	cmake --build build/debug -j $(JOBS)

bench: packages
	cmake --preset release > /dev/null
	cmake --build build/release -j $(JOBS) --target icerub_bench icerub
	./build/release/bench/icerub_bench

# Every libFuzzer target for FUZZ_SECONDS each (clang from Debian; a separate build folder).
FUZZ_SECONDS ?= 60
fuzz: packages
	@tools/ensure-packages.sh fuzz
	cmake --preset fuzz > /dev/null
	cmake --build build/fuzz -j $(JOBS) --target icerub_fuzzers
	tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# The leaderboard server under load, with each backend, then through nginx (deploy/) with one of
# its two servers killed midway; bounded, loopback only.
loadtest: packages
	cmake --preset release > /dev/null
	cmake --build build/release -j $(JOBS) --target icerub-leaderboard-load
	./build/release/icerub-leaderboard-load --backend sqlite
	./build/release/icerub-leaderboard-load --backend redis
	ICERUB_LOAD_REQUESTS=100000 ICERUB_LOAD_CLIENTS=32 deploy/test-deploy.sh \
	  build/release/icerub-leaderboard build/release/icerub-leaderboard-load

# The bot plays the whole game from a fresh data folder (release build, no rendering); the table
# and the chart land in build/autoplay/.
SEED ?= 1
autoplay: packages
	cmake --preset release > /dev/null
	cmake --build build/release -j $(JOBS) --target icerub
	rm -rf build/autoplay
	./build/release/icerub --headless --autoplay --seed $(SEED) --data-dir build/autoplay/data \
	    --report build/autoplay/report.csv --chart build/autoplay/chart.svg

gallery: packages
	cmake --preset release > /dev/null
	cmake --build build/release -j $(JOBS) --target icerub-gallery

# The game as a web page: build/web is a static folder any host serves as it is. The wasm
# libraries are built from Debian's sources once, into a cache outside the clone.
web: packages
	@tools/ensure-packages.sh web
	JOBS=$(JOBS) tools/web/build.sh

WEB_PORT ?= 8080
web-serve: web
	tools/web/serve.sh $(WEB_PORT)

# The page in headless Chromium: title, door, play, rubbing, a reload that keeps the level.
web-check: web
	@tools/ensure-packages.sh web-check
	JOBS=$(JOBS) tests/web/check.sh

packages:
	@tools/ensure-packages.sh

clean:
	rm -rf build
