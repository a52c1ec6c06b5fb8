# Marrowcrest: `make run` plays the game, `make test` runs every test.
# Both install what is missing (Debian packages) first.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
PYTHON  ?= /usr/bin/python3
CMAKE_FLAGS ?=
ARGS    ?=

.PHONY: run test bootstrap build game media asan test-fast format bench contact monkey

bootstrap:
	@tools/bootstrap.sh

$(BUILD)/CMakeCache.txt: | bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARROWCREST_WERROR=ON $(CMAKE_FLAGS)

build: bootstrap $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game's executable alone: no tests, no benches. Its own JOBS, not a share of make's.
game: bootstrap $(BUILD)/CMakeCache.txt
	env -u MAKEFLAGS -u MFLAGS cmake --build $(BUILD) -j $(JOBS) --target marrowcrest

media: bootstrap
	$(PYTHON) tools/mediagen/mediagen.py --out $(BUILD)/media

# Options go through ARGS, e.g. make run ARGS="--windowed". The game and its media are made
# side by side (neither needs the other).
run:
	@$(MAKE) --no-print-directory -j2 game media
	./$(BUILD)/marrowcrest $(ARGS)

# Second tree: the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# reading the media of the main tree.
asan: bootstrap media
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMARROWCREST_WERROR=ON -DMARROWCREST_SANITIZE=ON \
	  -DMARROWCREST_MEDIA_DIR=$(CURDIR)/$(BUILD)/media -DMARROWCREST_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS) --timeout 600

test-fast: build media
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

test: test-fast asan

# Every built scene as a player first sees it and in the looks of tests/contact/looks.json,
# one contact sheet an area: $(BUILD)/contact/<area>.png, the pictures in $(BUILD)/contact/<area>/.
contact: build media
	rm -rf $(BUILD)/contact
	./$(BUILD)/contact_sheets --media $(BUILD)/media --out $(BUILD)/contact \
	  --looks tests/contact/looks.json

# The seeded monkey for as long as asked: make monkey SEED=24 STEPS=5000 [ROOM=Kitchen].
# Without ROOM it plays a new game and then every room that can be resumed; without SEED
# the seed comes from the clock. Each run prints the seed, and the line that plays it again.
SEED  ?=
STEPS ?= 1000
ROOM  ?=
monkey: build media
	./$(BUILD)/monkey $(if $(SEED),--seed $(SEED)) --steps $(STEPS) $(if $(ROOM),--room $(ROOM))

# The figures side by side: the game's (under a virtual display with software OpenGL when
# Xvfb is there) and the display list's against bare SDL.
bench: build media
	bench/run.sh $(BUILD)

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i
