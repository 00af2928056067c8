#!/usr/bin/env bash
# The generated man pages: man renders both without a warning, their whatis
# line reads, they have their sections, and trackdesk-cli's page describes
# every command the tool's help lists with every parameter it takes.
# Usage: man_pages_test.sh DOCS_DIR TRACKDESK_CLI
set -uo pipefail
docs=$(realpath "$1") || exit 1
cli=$(realpath "$2") || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in trackdesk-cli.1 trackdesk.1 trackdesk-cli.1.gz trackdesk.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$docs/$page" 2>&1 >/dev/null)
  [[ $? -eq 0 && -z $warnings ]] || fail "man -l $page: $warnings"
  lexgrog "$docs/$page" >/dev/null || fail "lexgrog $page: no whatis line"
done

# Page | sections it has, in order.
while IFS='|' read -r page sections; do
  got=$(sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$docs/$page" | paste -sd ',')
  [[ $got == "$sections" ]] || fail "$page: sections '$got', expected '$sections'"
done <<'CASES'
trackdesk-cli.1|NAME,SYNOPSIS,DESCRIPTION,SETTINGS,COMMANDS,OPERATIONS,ENVIRONMENT,FILES,EXIT STATUS,EXAMPLES,SEE ALSO
trackdesk.1|NAME,SYNOPSIS,DESCRIPTION,OPTIONS,ENVIRONMENT,EXIT STATUS,SEE ALSO
CASES

# Every command with a heading of its own that names every parameter.
source=$(cat "$docs/trackdesk-cli.1")
headings=$(grep -A1 '^\.TP$' <<<"$source")  # each .TP and the line it heads
mapfile -t commands < <("$cli" --help | sed -n 's/^  \([a-z][a-z_0-9-]*\)  .*/\1/p')
[[ ${#commands[@]} -gt 60 ]] || fail "'trackdesk-cli --help' lists ${#commands[@]} commands"
for c in "${commands[@]}"; do
  heading=$(grep -m1 "^\\\\fB${c}\\\\fR" <<<"$headings")
  [[ -n $heading ]] || fail "trackdesk-cli.1: no heading for $c"
  while read -r p; do
    [[ $heading == *"\\fB${p//-/\\-}\\fR"* ]] || fail "trackdesk-cli.1: $c lacks $p"
  done < <("$cli" "$c" --help | sed -n 's/^  \(--[A-Za-z_0-9-]*\) .*/\1/p')
done

# Every exit status the help lists.
statuses=0
while read -r code; do
  statuses=$((statuses + 1))
  grep -qx "$code" <<<"$headings" || fail "trackdesk-cli.1: exit status $code missing"
done < <("$cli" --help | sed -n '/^Exit statuses:/,/^$/s/^  \([0-9]\)  .*/\1/p')
((statuses >= 7)) || fail "'trackdesk-cli --help' lists $statuses exit statuses"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "man pages: all checks pass (${#commands[@]} commands)"
