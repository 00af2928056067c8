# What zsh's completion offers for command lines, as it does when Tab is
# pressed: an interactive zsh on a pseudo-terminal (zsh/zpty), no rc files,
# compinit over DOCS_DIR, and a key whose widget completes the line without
# listing or inserting anything. A compadd wrapper writes down every word
# offered. One command line per input line; for each, one output line: the
# words offered, sorted, unique, joined by spaces.
# Usage: zsh -f zsh_offers.zsh DOCS_DIR < LINES
setopt extended_glob
zmodload zsh/zpty || exit 1
docs=${1:A}
tmp=$(mktemp -d) || exit 1
trap 'zpty -d complete 2>/dev/null; rm -rf -- $tmp' EXIT
offers=$tmp/offers

cat > $tmp/setup.zsh <<SETUP
PS1='' PS2='' RPS1=''
unset zle_bracketed_paste
fpath=(${(q)docs} \$fpath)
autoload -Uz compinit && compinit -u -D
# Calls that only filter or collect words (-O, -A, -D) offer nothing.
compadd() {
  if (( \${@[(I)-[OAD]*]} )); then builtin compadd "\$@"; return; fi
  local -a offered
  builtin compadd -O offered "\$@"
  (( \$#offered )) && print -rl -- \$offered >> ${(q)offers}
  builtin compadd "\$@"
}
_offers_complete() { _main_complete; compstate[insert]=''; compstate[list]='' }
zle -C offers-complete complete-word _offers_complete
offers() { zle offers-complete; print -n '<done>' }
zle -N offers
bindkey '^T' offers
print '<ready>'
SETUP

zpty complete "ZDOTDIR=${(q)tmp} HOME=${(q)tmp} zsh -f -i" || exit 1
zpty -w complete "source ${(q)tmp}/setup.zsh"
zpty -r complete seen '*<ready>*' || exit 1
failed=0
while IFS= read -r line; do
  : >| $offers
  # ^U empties the line, ^T completes it.
  zpty -w -n complete $'\C-u'"$line"$'\C-t'
  zpty -r complete seen '*<done>*' || exit 1
  # A completion function that fails says so on the terminal: "NAME:LINE: ...".
  if [[ $seen == (#b)*(_[[:alnum:]_-]##:[0-9]##: [^$'\r\n']#)* ]]; then
    print -u2 -r -- "zsh: $line: $match[1]"
    failed=1
  fi
  print -r -- "${(j: :)${(@ou)${(f)"$(<$offers)"}}}"
done
exit $failed
