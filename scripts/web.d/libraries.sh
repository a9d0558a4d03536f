# Sourced by scripts/web: SDL2, Bullet and SQLite for WebAssembly, built from Debian's source
# packages into a cache outside the clone, once per version of each and of the compiler.

# Builds what the cache lacks and prints the cache folder (its include/ and lib/ are what the game
# links). Progress goes to stderr.
zf_web_libraries() {
  local sdl bullet sqlite ems
  sdl=$(zf_source_version libsdl2)
  bullet=$(zf_source_version bullet)
  sqlite=$(zf_source_version sqlite3)
  ems=$(emcc --version | awk 'NR==1 {print $NF == "()" ? $(NF-1) : $NF}')
  [ -n "$sdl" ] && [ -n "$bullet" ] && [ -n "$sqlite" ] || { echo "web: no source package versions (deb-src missing?)" >&2; return 1; }
  local root=${ZF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zombiefps-web}
  local prefix="$root/emscripten-$ems/sdl2-$sdl.bullet-$bullet.sqlite-$sqlite"
  if [ ! -f "$prefix/.complete" ]; then
    local work="$root/work"
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    (cd "$work" && apt-get source -qq --only-source "libsdl2=$sdl" "bullet=$bullet" "sqlite3=$sqlite" >/dev/null 2>"$work/apt.log") ||
      { cat "$work/apt.log" >&2; return 1; }
    local lib
    for lib in sdl2:libsdl2 bullet:bullet sqlite:sqlite3; do
      echo "web: building ${lib%%:*} for WebAssembly" >&2
      # Quiet unless it fails; then the end of its log says why. Run apart and waited for, so that
      # its first failing command stops it (errexit is off inside a function tested with ||).
      "zf_web_${lib%%:*}" "$work/${lib#*:}"-*/ "$prefix" >"$work/${lib%%:*}.log" 2>&1 &
      wait $! ||
        { tail -40 "$work/${lib%%:*}.log" >&2; echo "web: building ${lib%%:*} failed (log: $work/${lib%%:*}.log)" >&2; return 1; }
    done
    rm -rf "$work"
    touch "$prefix/.complete"
  fi
  echo "$prefix"
}

# SDL2 with only what the game uses: video (WebGL), events, joystick (gamepads) and audio, no
# threads (a page without cross-origin isolation has none).
zf_web_sdl2() {
  local src=$1 prefix=$2 sub off=()
  for sub in HAPTIC HIDAPI POWER SENSOR LOCALE MISC LOADSO FILESYSTEM RENDER THREADS; do off+=("-DSDL_$sub=OFF"); done
  emcmake cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_PTHREADS=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF \
    -DSDL_CCACHE=OFF "${off[@]}"
  cmake --build "$src/build" -- -j"$ZF_JOBS"
  cmake --install "$src/build"
}

# Bullet's three core libraries: collision, dynamics and the maths under them.
zf_web_bullet() {
  local src=$1 prefix=$2
  emcmake cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF -DBUILD_BULLET3=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DCMAKE_CXX_FLAGS=-ffp-contract=off
  cmake --build "$src/build" --target BulletCollision BulletDynamics LinearMath -- -j"$ZF_JOBS"
  local lib
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  for lib in BulletCollision BulletDynamics LinearMath; do
    find "$src/build" -name "lib$lib.a" -exec cp {} "$prefix/lib/" \;
  done
  (cd "$src/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
}

# The SQLite amalgamation (one C file), made by the source's own configure (which needs tclsh),
# compiled without threads or loadable extensions.
zf_web_sqlite() {
  local src=$1 prefix=$2
  mkdir -p "$src/build"
  (cd "$src/build" && ../configure --disable-tcl && make -j"$ZF_JOBS" sqlite3.c)
  mkdir -p "$prefix/lib" "$prefix/include"
  emcc -O2 -c "$src/build/sqlite3.c" -o "$src/build/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_USE_ALLOCA
  emar rcs "$prefix/lib/libsqlite3.a" "$src/build/sqlite3.o"
  cp "$src/build/sqlite3.h" "$src/build/sqlite3ext.h" "$prefix/include/"
}
