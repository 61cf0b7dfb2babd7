#!/usr/bin/env bash
# Set-up, build and run for the Tavo suite.
#   ./build.sh run    install what is missing, build, start the monitor
#   ./build.sh test   install what is missing, check the code's layout
#                     against .clang-format, build, run every test
#                     (once normally, once under ASan and UBSan), then
#                     build everything with clang, warnings as errors,
#                     run its core unit tests and check the sources with
#                     clang-tidy
#   ./build.sh tidy   the clang-tidy check alone (.clang-tidy), on the
#                     clang build's compile commands
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          xvfb xdotool desktop-file-utils
          openbox trayer x11-xserver-utils libxcb1-dev
          util-linux dbus dbus-x11 clang clang-format-14 clang-tidy
          binutils
          xdg-utils
          qt6-gtk-platformtheme
          # The installer's menu as gnome-menus and python3-xdg read it,
          # and its help entry started as gio starts it.
          python3-xdg python3-gi gir1.2-gmenu-3.0 libglib2.0-bin
          # Fonts the font tests measure with (the tests name their fonts in
          # a fontconfig file of their own, tests/support/testfonts.h).
          fonts-cantarell fonts-liberation2 fonts-noto-core
          # A Wayland compositor, with and without XWayland, for the
          # desktop tests of a Wayland session.
          weston xwayland qt6-wayland
          locales)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The number readers are tested under French and German regional settings.
generate_locales() {
  local wanted=(fr_FR.UTF-8 de_DE.UTF-8) missing=() l
  for l in "${wanted[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  for l in "${missing[@]}"; do
    "${sudo[@]}" sed -i "s/^# *\(${l//./\\.} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l//./\\.} UTF-8" /etc/locale.gen || echo "$l UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo[@]}" locale-gen
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

check_layout() {
  # Every C++ file as clang-format would lay it out: a change that breaks
  # the layout fails here, before the long builds, naming the lines. One
  # version, named: another one lays some lines out otherwise.
  find monitor Stats LogViewer installer Chooser Update UnInstaller_FR common tests bench \
       -name '*.cpp' -o -name '*.h' | sort | xargs clang-format-14 --dry-run --Werror
}

run_tests() {  # run_tests DIR [ctest options...]
  # Each test case is a test of its own for ctest, run once: a case that
  # fails fails the run, by its name. A selection that finds no test fails.
  local dir=$1; shift
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --no-tests=error "$@"
}

configure_clang() {  # the clang build's folder, configured: its compile commands
  CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVO_WERROR=ON -DTAVO_BENCHMARKS=ON >/dev/null
}

run_tidy() {  # run_tidy DIR
  # Every source of the project that DIR compiles (not what cmake and moc
  # generate there), in parallel; one warning fails the check. The counts
  # of warnings clang-tidy hides (from Qt's headers) are left out.
  local dir=$1
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$dir/compile_commands.json" | grep -v "^$PWD/$dir/" | sort -u |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$dir" --quiet 2>&1 |
    { grep -v '^[0-9]* warnings\{0,1\} generated\.$' || true; }
}

case "${1:-}" in
  run)
    install_missing
    generate_locales
    build build
    exec build/suite/Tavo
    ;;
  test)
    install_missing
    echo "== the code's layout"
    check_layout
    generate_locales
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen
    build build
    run_tests build
    echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer"
    build build-asan -DTAVO_SANITIZE=ON -DTAVO_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      run_tests build-asan
    echo "== built again with clang, every warning an error"
    configure_clang
    cmake --build build-clang -j"$(nproc)"
    run_tests build-clang -L '^core$'
    echo "== clang-tidy"
    run_tidy build-clang
    ;;
  tidy)
    install_missing
    configure_clang
    run_tidy build-clang
    ;;
  *)
    echo "usage: $0 run|test|tidy" >&2
    exit 2
    ;;
esac
