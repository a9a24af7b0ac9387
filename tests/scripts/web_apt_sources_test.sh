#!/usr/bin/env bash
# The web build's private source list (scripts/web/apt-sources.sh) must be one that apt reads
# wherever apt reads the machine's own sources, and must name the Debian mirror's source
# indices. Each case is a made-up apt folder; only apt's parsing runs, nothing is fetched.
set -euo pipefail
command -v apt-get >/dev/null 2>&1 || { echo "no apt-get here: skipped"; exit 77; }
script="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/web/apt-sources.sh"
code="$(. /etc/os-release && echo "$VERSION_CODENAME")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/lists/partial" "$tmp/cache"

# Prints "site suite" of every source index apt finds in the given list and parts folder.
source_indices() {
  apt-get -o "Dir::Etc::SourceList=$1" -o "Dir::Etc::SourceParts=$2" -o "Dir::State::Lists=$tmp/lists" \
    -o "Dir::Cache=$tmp/cache" indextargets --no-release-info --format '$(SITE) $(RELEASE)' 'Identifier: Sources' \
    2>"$tmp/apt.log" | sort -u
}

deb822_mirror="Types: deb
URIs: http://deb.debian.org/debian
Suites: $code $code-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: $code-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"
one_line_mirror="deb http://deb.debian.org/debian $code main
deb http://deb.debian.org/debian-security $code-security main"
other_vendor="Types: deb
URIs: https://example.org/apt
Suites: nodistro
Components: main
Signed-By: /usr/share/keyrings/example.gpg
"

make_case() {   # name; then pairs of file (relative to the apt folder) and its text
  local dir="$tmp/$1"; shift
  mkdir -p "$dir/sources.list.d"
  while [[ $# -gt 0 ]]; do printf '%s\n' "$2" > "$dir/$1"; shift 2; done
}
# The same mirror in sources.list without Signed-By and in a .sources file with it.
make_case list_and_sources sources.list "$one_line_mirror" sources.list.d/debian.sources "$deb822_mirror" \
  sources.list.d/vendor.sources "$other_vendor"
# The same pair inside sources.list.d, where the names decide the order.
make_case two_parts sources.list.d/00-mirror.list "$one_line_mirror" sources.list.d/debian.sources "$deb822_mirror"
# The deb822 file alone, as a fresh installation has it.
make_case sources_only sources.list.d/debian.sources "$deb822_mirror"

expected="http://deb.debian.org/debian $code
http://deb.debian.org/debian $code-updates
http://deb.debian.org/debian-security $code-security"
failed=0
for dir in "$tmp"/*/; do
  name="$(basename "$dir")"
  [[ "$name" == lists || "$name" == cache ]] && continue
  # The case itself is one apt accepts (it has no source indices of its own).
  if ! apt-get -o "Dir::Etc::SourceList=$dir/sources.list" -o "Dir::Etc::SourceParts=$dir/sources.list.d" \
      -o "Dir::State::Lists=$tmp/lists" -o "Dir::Cache=$tmp/cache" indextargets --no-release-info >/dev/null 2>"$tmp/apt.log"; then
    echo "$name: apt rejects the case itself:"; cat "$tmp/apt.log"; failed=1; continue
  fi
  mkdir -p "$dir/private"
  if ! "$script" "$dir" > "$dir/private/debian-src.sources"; then
    echo "$name: the script failed"; failed=1; continue
  fi
  : > "$dir/empty.list"
  if ! got="$(source_indices "$dir/empty.list" "$dir/private")"; then
    echo "$name: apt rejects the private list:"; cat "$tmp/apt.log" "$dir/private/debian-src.sources"; failed=1
  elif [[ "$got" != "$expected" ]]; then
    printf '%s: source indices\n%s\ninstead of\n%s\n' "$name" "$got" "$expected"; failed=1
  else
    echo "$name: ok"
  fi
done
exit "$failed"
