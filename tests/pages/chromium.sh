#!/usr/bin/env bash
# Debian's Chromium as the page tests launch it: its headless shell, the same engine without the
# browser's own interface, which took about a third of each test's CPU; the full browser where
# the shell is not installed (VM_CHROMIUM_BIN chooses). Chromium keeps only the last
# --disable-features it is given, so the lists passed (Playwright's own and the tests') are
# merged into one.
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
binaire=${VM_CHROMIUM_BIN:-/usr/bin/chromium-headless-shell}
[ -x "$binaire" ] || binaire=/usr/bin/chromium
exec "$binaire" "${args[@]}"
