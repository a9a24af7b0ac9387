#!/usr/bin/env bash
# Prints the Debian stanzas of apt's sources (deb822 and one-line form) in deb822 form with
# source indices added, for the private apt state of scripts/web/deps.sh.
#
#   scripts/web/apt-sources.sh [APT_ETC_DIR]     # default /etc/apt
#
# The stanzas come in the order apt itself reads them: sources.list, then the files of
# sources.list.d in byte order of their names, .list and .sources alike. The order matters:
# where two entries name the same mirror and suite, apt lets a later one add a Signed-By the
# earlier one lacks, but stops with "Conflicting values set for option Signed-By" when a later
# one lacks what an earlier one set.
set -euo pipefail
etc="${1:-/etc/apt}"
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"

deb822() {
  awk -v code="$codename" '
    function flush() { if (keep && !off && block != "") print block; block = ""; keep = 0; off = 0 }
    /^[[:space:]]*$/ { flush(); next }
    /^[[:space:]]*#/ { next }
    {
      if ($1 == "Types:") $0 = "Types: deb deb-src"
      if ($1 == "Suites:") for (i = 2; i <= NF; i++) if ($i == code || index($i, code "-") == 1) keep = 1
      if ($1 == "Enabled:" && $2 == "no") off = 1
      block = block $0 "\n"
    }
    END { flush() }' "$1"
}

one_line() {
  awk -v code="$codename" '
    $1 == "deb" {
      for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) break
      suite = $(i + 1)
      if (suite != code && index(suite, code "-") != 1) next
      opts = ""; for (j = 2; j < i; j++) opts = opts " " $j
      comps = ""; for (j = i + 2; j <= NF; j++) comps = comps " " $j
      printf "Types: deb deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", $i, suite, comps
      if (match(opts, /signed-by=[^] ]*/)) print "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10)
      print ""
    }' "$1"
}

[[ -f "$etc/sources.list" ]] && one_line "$etc/sources.list"
export LC_ALL=C
for f in "$etc"/sources.list.d/*; do
  [[ -f "$f" ]] || continue
  case "$f" in
    *.sources) deb822 "$f" ;;
    *.list) one_line "$f" ;;
  esac
done
