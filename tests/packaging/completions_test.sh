#!/usr/bin/env bash
# The generated shell completions of trackdesk-cli, driven as the shells
# drive them: bash through its completion function, fish through
# `complete -C`, zsh through its completion widget on a pseudo-terminal
# (zsh_offers.zsh). Then every command and parameter that
# `trackdesk-cli --help` lists must be offered by bash and by zsh.
# Usage: completions_test.sh DOCS_DIR TRACKDESK_CLI
set -uo pipefail
export LC_ALL=C.UTF-8  # the sorted lists below are in code-point order
docs=$(realpath "$1") || exit 1
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
cli=$(realpath "$2") || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch issue.json 'two words.json' report.txt
mkdir notes

# --- bash ----------------------------------------------------------------
# shellcheck source=/dev/null
source "$docs/trackdesk-cli.bash"
[[ $(complete -p trackdesk-cli) == "complete -F _trackdesk_cli trackdesk-cli" ]] ||
  fail "bash: complete -p gives '$(complete -p trackdesk-cli 2>&1)'"

# The candidates bash offers for the words given, the last being the one
# completed, sorted and joined by spaces.
bash_offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _trackdesk_cli 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

# Words (shell-quoted; the last is completed) | what bash offers.
while IFS='|' read -r words expected; do
  [[ -z $words || $words == '#'* ]] && continue
  eval "set -- $words"
  got=$(bash_offers "$@")
  [[ $got == "$expected" ]] || fail "bash: $words: offered '$got', expected '$expected'"
done <<'CASES'
# operation names, also after settings and their values
trackdesk-cli mc_issue_get_|mc_issue_get_biggest_id mc_issue_get_history mc_issue_get_id_from_summary
trackdesk-cli --endpoint http://h/x mc_enum_s|mc_enum_severities mc_enum_status
trackdesk-cli --user mc_version mc_vers|mc_version
trackdesk-cli --user --endpoint mc_version mc_vers|mc_version
trackdesk-cli --trace --all-pages mc_filter_get_i|mc_filter_get_issue_headers mc_filter_get_issues
# parameter names, also after other parameters and their values
trackdesk-cli mc_issue_note_add --|--help --issue-id --issue_id --note
trackdesk-cli mc_issue_note_add --issue_id 5 --n|--note
trackdesk-cli --user u mc_issue_checkin --comment --fi|--fixed
trackdesk-cli mc_issue_note_add --note - --i|--issue-id --issue_id
# settings
trackdesk-cli --a|--all-pages
trackdesk-cli --wsdl r|report.txt
# file names after '@' for records, arrays and bytes; nothing else for them
trackdesk-cli mc_issue_note_add --note @|@issue.json @notes/ @report.txt @two\ words.json
trackdesk-cli mc_issue_add --issue @i|@issue.json
trackdesk-cli mc_issue_add --issue = @t|@two\ words.json
trackdesk-cli mc_issue_add --issue ''|
trackdesk-cli mc_issue_set_tags --issue_id 1 --tags @r|@report.txt
# other values: choices for booleans, nothing for numbers and texts
trackdesk-cli mc_issue_checkin --fixed ''|false true
trackdesk-cli mc_issue_get --issue_id ''|
trackdesk-cli --endpoint ''|
CASES

# Every command and parameter the tool's help lists is offered.
mapfile -t commands < <("$cli" --help | sed -n 's/^  \([a-z][a-z_0-9-]*\)  .*/\1/p')
[[ ${#commands[@]} -gt 60 ]] || fail "'trackdesk-cli --help' lists ${#commands[@]} commands"
offered=" $(bash_offers trackdesk-cli '') "
for c in "${commands[@]}"; do
  [[ $offered == *" $c "* ]] || fail "bash: command $c not offered"
  params=" $(bash_offers trackdesk-cli "$c" --) "
  while read -r p; do
    [[ $params == *" $p "* ]] || fail "bash: $c $p not offered"
  done < <("$cli" "$c" --help | sed -n 's/^  \(--[A-Za-z_0-9-]*\) .*/\1/p')
done

# --- fish ----------------------------------------------------------------
fish -n "$docs/trackdesk-cli.fish" || fail "fish -n"
# Command line | what fish offers (without descriptions), sorted.
while IFS='|' read -r line expected; do
  [[ -z $line || $line == '#'* ]] && continue
  got=$(fish --no-config -c "source $(printf '%q' "$docs/trackdesk-cli.fish"); complete -C $(printf '%q' "$line")" |
    cut -f1 | sort | paste -sd ' ')
  [[ $got == "$expected" ]] || fail "fish: '$line': offered '$got', expected '$expected'"
done <<'CASES'
trackdesk-cli mc_issue_get_|mc_issue_get_biggest_id mc_issue_get_history mc_issue_get_id_from_summary
trackdesk-cli --user mc_version mc_vers|mc_version
trackdesk-cli --user --endpoint mc_version mc_vers|mc_version
trackdesk-cli mc_issue_note_add --issue_id 5 --n|--note
trackdesk-cli mc_issue_add --issue @i|@issue.json
trackdesk-cli mc_issue_add --issue=@r|--issue=@report.txt
trackdesk-cli mc_issue_checkin --fixed |false true
trackdesk-cli --wsdl r|report.txt
CASES

# --- zsh -----------------------------------------------------------------
zsh -n "$docs/_trackdesk-cli" || fail "zsh -n"
head -1 "$docs/_trackdesk-cli" | grep -qx '#compdef trackdesk-cli' || fail "zsh: no #compdef line"
for c in "${commands[@]}"; do
  grep -q "^_trackdesk-cli__${c//[^A-Za-z0-9]/_}() {" "$docs/_trackdesk-cli" || fail "zsh: no function for $c"
done

# Command line | what zsh offers, sorted. Lines end where Tab is pressed.
zsh_cases=$(
  cat <<'CASES'
trackdesk-cli mc_issue_get_|mc_issue_get_biggest_id mc_issue_get_history mc_issue_get_id_from_summary
trackdesk-cli --user u --endpoint http://h/x mc_enum_s|mc_enum_severities mc_enum_status
trackdesk-cli --trace --all-pages mc_filter_get_i|mc_filter_get_issue_headers mc_filter_get_issues
trackdesk-cli is|issue
trackdesk-cli issue |attach download list new note set show
trackdesk-cli --json issue s|set show
trackdesk-cli mc_issue_note_add --|--help --issue-id --issue_id --note
trackdesk-cli mc_issue_note_add --issue_id 5 --n|--note
trackdesk-cli mc_issue_update --issue-id 5 --i|--issue --issueId --issue_id
trackdesk-cli issue download 5 6 -|--help --output -o
trackdesk-cli --a|--all-pages
trackdesk-cli mc_issue_note_add --note @|issue.json notes report.txt two\ words.json
trackdesk-cli mc_issue_add --issue=@i|issue.json
trackdesk-cli mc_issue_set_tags --issue_id 1 --tags @r|report.txt
trackdesk-cli mc_issue_add --issue |
trackdesk-cli mc_issue_checkin --fixed |false true
trackdesk-cli mc_issue_get --issue_id |
trackdesk-cli --wsdl r|report.txt
trackdesk-cli issue attach 5 r|report.txt
trackdesk-cli issue attach 5 report.txt t|two\ words.json
trackdesk-cli issue download 5 6 --output n|notes
CASES
)
mapfile -t zsh_lines < <(cut -d'|' -f1 <<<"$zsh_cases")
mapfile -t zsh_expected < <(cut -d'|' -f2 <<<"$zsh_cases")
# Then, for each command, its parameters.
for c in "${commands[@]}"; do zsh_lines+=("trackdesk-cli $c --"); done
zsh_out=$(printf '%s\n' "${zsh_lines[@]}" | zsh -f "$here/zsh_offers.zsh" "$docs") ||
  fail "zsh: a completion function failed"
mapfile -t zsh_got <<<"$zsh_out"
[[ ${#zsh_got[@]} -eq ${#zsh_lines[@]} ]] ||
  fail "zsh: ${#zsh_got[@]} answers for ${#zsh_lines[@]} command lines"
for i in "${!zsh_expected[@]}"; do
  [[ ${zsh_got[i]-} == "${zsh_expected[i]}" ]] ||
    fail "zsh: '${zsh_lines[i]}': offered '${zsh_got[i]-}', expected '${zsh_expected[i]}'"
done
zsh_commands=" $(printf 'trackdesk-cli \n' | zsh -f "$here/zsh_offers.zsh" "$docs") "
for c in "${commands[@]}"; do
  [[ $zsh_commands == *" $c "* ]] || fail "zsh: command $c not offered"
done
i=${#zsh_expected[@]}
for c in "${commands[@]}"; do
  params=" ${zsh_got[i]-} "
  i=$((i + 1))
  while read -r p; do
    [[ $params == *" $p "* ]] || fail "zsh: $c $p not offered"
  done < <("$cli" "$c" --help | sed -n 's/^  \(--[A-Za-z_0-9-]*\) .*/\1/p')
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "completions: all cases pass (${#commands[@]} commands)"
