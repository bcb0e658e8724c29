#!/usr/bin/env bash
# Debian's Chromium as the page tests launch it. Chromium keeps only the last --disable-features
# it is given, so the lists passed (Playwright's own and the tests') are merged into one.
set -euo pipefail
args=()
eteintes=()
for a in "$@"; do
  case $a in
    --disable-features=*) eteintes+=("${a#--disable-features=}") ;;
    *) args+=("$a") ;;
  esac
done
if ((${#eteintes[@]})); then
  args+=("--disable-features=$(IFS=,; echo "${eteintes[*]}")")
fi
exec /usr/bin/chromium "${args[@]}"
