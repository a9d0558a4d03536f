# Sourced by scripts/web: the Debian packages and source packages the web build needs.

# Runs an apt command under the machine-wide apt lock, as root.
zf_apt() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive flock /tmp/apt.lock $sudo "$@"
}

# Installs the binary packages that are missing.
zf_web_packages() {
  local packages=(emscripten chromium dpkg-dev gzip python3
                  libglm-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libstb-dev fonts-dejavu-core
                  cmake ninja-build tcl)
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # node may come from another archive with npm inside; Debian's npm only when there is none.
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "web: installing ${missing[*]}" >&2
  zf_apt apt-get update -qq
  zf_apt apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt-get source needs deb-src entries for the archive the binaries come from: the same URIs and
# suites as the machine's deb entries, written once beside them.
zf_web_sources_list() {
  local list=/etc/apt/sources.list.d/zombiefps-web-src.sources
  if [ ! -f "$list" ]; then
    local tmp
    tmp=$(mktemp)
    local src
    for src in /etc/apt/sources.list.d/*.sources; do
      [ "$src" = "$list" ] && continue
      # Each deb stanza again as deb-src.
      awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$src" >>"$tmp"
    done
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp.list" || true
    fi
    [ -s "$tmp" ] && zf_apt install -m 644 "$tmp" "$list"
    [ -s "$tmp.list" ] && zf_apt install -m 644 "$tmp.list" /etc/apt/sources.list.d/zombiefps-web-src.list
    rm -f "$tmp" "$tmp.list"
  fi
  # The source index is there once a source package can be shown.
  [ -n "$(apt-cache showsrc libsdl2 2>/dev/null)" ] || zf_apt apt-get update -qq
}

# The version of a source package that apt would fetch.
zf_source_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}
