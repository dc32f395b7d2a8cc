# Bash completion for drawstat and drawstat-report. Installed under both
# names, so that bash-completion loads it for either command; it needs
# nothing of bash-completion itself.

# The option and its value being typed: bash splits "--name=value" at the
# "=" when "=" is in COMP_WORDBREAKS (the default), and leaves it whole when
# not. Sets the caller's _ds_option, _ds_value and _ds_prefix (what the
# reply must repeat of the word: "--name=" when the word is whole).
_drawstat_option_value() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  _ds_option='' _ds_value=$cur _ds_prefix=''
  if [[ $cur == = && $prev == --* ]]; then
    _ds_option=$prev _ds_value=
  elif [[ $prev == = ]] && ((COMP_CWORD >= 2)) && [[ ${COMP_WORDS[COMP_CWORD - 2]} == --* ]]; then
    _ds_option=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    _ds_option=${cur%%=*} _ds_value=${cur#*=} _ds_prefix=${cur%%=*}=
  fi
}

# Replies: the words of "$1" that begin with "$2", each after "$3".
_drawstat_reply() {
  local word
  COMPREPLY=()
  for word in $1; do
    [[ $word == "$2"* ]] && COMPREPLY+=("$3$word")
  done
}

_drawstat_files() {
  mapfile -t COMPREPLY < <(compgen "$1" -- "$2")
  compopt -o filenames 2>/dev/null
}

# The options themselves; those that take a value end in "=", and the
# reply then waits for the value.
_drawstat_options() {
  _drawstat_reply "$1" "$2" ""
  [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
}

_drawstat() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} _ds_option _ds_value _ds_prefix
  _drawstat_option_value
  # drawstat also takes a value as the word after its option.
  if [[ -z $_ds_option && $prev == --@(display|keys|dump|png|clock|printer|sound|colours|folder|pixels) ]]; then
    _ds_option=$prev
  fi
  case $_ds_option in
    --display) _drawstat_reply "terminal headless window" "$_ds_value" "$_ds_prefix" ;;
    --colours) _drawstat_reply "vga terminal" "$_ds_value" "$_ds_prefix" ;;
    --pixels) _drawstat_reply "auto kitty sixel off" "$_ds_value" "$_ds_prefix" ;;
    --dump | --png | --sound | --printer) [[ -z $_ds_prefix ]] && _drawstat_files -f "$_ds_value" ;;
    --folder) [[ -z $_ds_prefix ]] && _drawstat_files -d "$_ds_value" ;;
    --keys | --clock) COMPREPLY=() ;;
    *)
      _drawstat_options "--display= --keys= --dump= --png= --clock= --printer= --sound= --colours= --folder= \
--pixels= --help --version" "$cur"
      ;;
  esac
}

# The report's selections, "CODE,CAPTION" a line, as the report lists them.
_drawstat_report_selections() {
  "$1" --format=csv selections 2>/dev/null | while IFS=, read -r code caption _; do
    [[ $code == code ]] || printf '%s,%s\n' "$code" "$caption"
  done
}

_drawstat_report() {
  local program=$1 cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} i word command='' operand=0
  local _ds_option _ds_value _ds_prefix
  _drawstat_option_value
  # A value may also be the word after its option.
  [[ -z $_ds_option && $prev == --@(format|kind|what|folder) ]] && _ds_option=$prev
  case $_ds_option in
    --format)
      _drawstat_reply "text csv json svg" "$_ds_value" "$_ds_prefix"
      return
      ;;
    --kind)
      _drawstat_reply "winning test all" "$_ds_value" "$_ds_prefix"
      return
      ;;
    --what)
      _drawstat_reply "figures tests notes" "$_ds_value" "$_ds_prefix"
      return
      ;;
    --folder)
      [[ -z $_ds_prefix ]] && _drawstat_files -d "$_ds_value"
      return
      ;;
  esac
  # The command is the first word that is no option; count what follows it.
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    [[ $word == -* || $word == = || ${COMP_WORDS[i - 1]} == @(=|--format|--kind|--what|--folder) ]] && continue
    if [[ -z $command ]]; then command=$word; else ((operand++)); fi
  done
  if [[ $cur == -* ]]; then
    local options="--format= --folder= --help --version"
    [[ $command == compare ]] && options+=" --kind="
    [[ -n $command && $command != selections ]] && options+=" --what="
    _drawstat_options "$options" "$cur"
    return
  fi
  if [[ -z $command ]]; then
    _drawstat_reply "selections counts overdue matches compare scan serial" "$cur" ""
    return
  fi
  ((operand == 0)) || return
  case $command in
    compare) _drawstat_reply "machines ball-sets" "$cur" "" ;;
    counts)
      # A code, or a caption: typed after a quote it is given as it
      # stands, else with its blanks escaped.
      local quote='' typed=$cur code caption line last=''
      [[ $cur == [\"\']* ]] && quote=${cur:0:1} typed=${cur:1}
      [[ -z $quote ]] && typed=${typed//\\/}
      COMPREPLY=()
      while IFS= read -r line; do
        code=${line%%,*} caption=${line#*,}
        # (a code with two captions comes on two lines in a row)
        if [[ -z $quote && $code != "$last" && $code == "$typed"* && ($typed == [0-9]* || -z $typed) ]]; then
          COMPREPLY+=("$code")
        fi
        last=$code
        if [[ ${caption^^} == "${typed^^}"* && ($typed != [0-9]* || -n $quote) ]]; then
          if [[ -n $quote ]]; then COMPREPLY+=("$caption"); else COMPREPLY+=("$(printf '%q' "$caption")"); fi
        fi
      done < <(_drawstat_report_selections "$program")
      ;;
  esac
}

complete -F _drawstat drawstat
complete -F _drawstat_report drawstat-report
