# The two everyday commands; both install what is missing first.
JOBS ?= $(shell nproc)
SEED ?= 1
EVENTS ?= 2000

.PHONY: setup build test asan-test play monkey bench clean

setup:
	@bash tools/setup.sh

build: setup
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default

asan-test: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Every built-in tour, each into its own folder with its log; then where the screenshots are.
play: build
	mkdir -p out
	@set -e; tours=$$(./build/default/player --list-tours | cut -d: -f1); \
	for tour in $$tours; do \
	  rm -rf out/$$tour; mkdir -p out/$$tour; \
	  ./build/default/player --tour $$tour --out out/$$tour > out/$$tour/play.log 2>&1 \
	    || { tail -20 out/$$tour/play.log; exit 1; }; \
	  echo "$$tour: $$(tail -1 out/$$tour/play.log)"; \
	done; \
	echo "Screenshots:"; \
	for tour in $$tours; do \
	  share=; [ ! -f out/$$tour/Image_Save.png ] || share=", and its share Image_Save.png"; \
	  printf '  %-13s %3d in out/%s/%s\n' $$tour $$(grep -c '] shot ' out/$$tour/play.log) $$tour "$$share"; \
	done

monkey: build
	mkdir -p out/monkey
	./build/default/player --monkey --seed $(SEED) --events $(EVENTS) --out out/monkey

# A Release build of the benchmarks; prints each figure beside its goal. BENCH_ARGS=--short for a quick run.
BENCH_ARGS ?=
bench: setup
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build/bench/benchmarks $(BENCH_ARGS)

clean:
	rm -rf build out
