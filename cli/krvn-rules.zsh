#compdef krvn-rules
# zsh completion for krvn-rules, installed as _krvn-rules. It offers what the bash completion
# offers, described as zsh shows it: a command or an option with its one-line help, a unit with
# its section. compadd quotes what it inserts, so unit names with a space come out whole.

# The catalogue as the program lists it, a unit a line: faction, name, display, header, section.
_krvn_rules_catalogue() {
    krvn-rules list --catalogue --format tsv 2>/dev/null | tail -n +2
}

# The names of the values, a name a line, as get and set take them.
_krvn_rules_fields() {
    krvn-rules list --fields --format tsv 2>/dev/null | tail -n +2
}

# Each word after the first argument, a tab and its row of "krvn-rules [COMMAND] --help" under
# "Commands:" or "Options:": the help's own text, so that the descriptions never drift from it.
# "--backup=" takes the row of --backup.
_krvn_rules_help_rows() {
    krvn-rules ${1:+"$1"} --help 2>/dev/null | awk -v offered="${*:2}" '
        /^[^ ]/ { here = $0 == "Commands:" || $0 == "Options:"; next }
        here && /^  [^ ]/ && (at = match($0, /[^ ]  +/)) {
            word = substr($0, 3, at - 2)
            text = substr($0, at + RLENGTH)
            if (match(word, /--[a-z-]+/)) word = substr(word, RSTART, RLENGTH)
            texts[word] = text
        }
        END {
            n = split(offered, list, " ")
            for (i = 1; i <= n; i++) {
                key = list[i]
                sub(/=$/, "", key)
                print list[i] "\t" texts[key]
            }
        }'
}

# _krvn_rules_describe TAG COMMAND [COMPADD-OPTIONS] -- WORDS: offers the words described by the
# help of COMMAND (none: the program's own), shown as "list  -- Print every catalogued unit's
# values.".
_krvn_rules_describe() {
    local tag=$1 help=$2 row
    shift 2
    local -a passed=() described=()
    while [[ $1 != -- ]]; do
        passed+=("$1")
        shift
    done
    shift
    for row in ${(f)"$(_krvn_rules_help_rows "$help" "$@")"}; do
        described+=("${row/$'\t'/:}")
    done
    # The tag's singular names the group: "command", "option".
    _describe -t $tag ${tag%s} described "${passed[@]}"
}

_krvn-rules() {
    local commands="list get set diff apply check convert-line-ends"
    local command="" i
    for ((i = 2; i < CURRENT; i++)); do
        if [[ " $commands " == *" ${words[i]} "* ]]; then
            command=${words[i]}
            break
        fi
    done
    # The command's words before the one being completed, options and their values left out,
    # without the quoting they were typed with.
    local -a given=() expl
    for ((i++; i < CURRENT; i++)); do
        case ${words[i]} in
            --format | --faction) ((i++)) ;;
            -*) ;;
            *) given+=("${(Q)words[i]}") ;;
        esac
    done
    if [[ -z $command ]]; then
        local first="$commands --help --version --quiet"
        local -a offered=(${=first})
        _krvn_rules_describe commands "" -- ${offered:#-*}
        _krvn_rules_describe options "" -- ${(M)offered:#-*}
        return
    fi

    case ${words[CURRENT-1]} in
        --format)
            _wanted formats expl format compadd -- table csv tsv json
            return
            ;;
        --faction)
            _wanted factions expl faction compadd -- ${(f)"$(_krvn_rules_catalogue | cut -f1 | uniq)"}
            return
            ;;
    esac

    if [[ $PREFIX == --format=* ]]; then
        compset -P '--format='
        _wanted formats expl format compadd -- table csv tsv json
        return
    fi

    if [[ $PREFIX == -* ]]; then
        local options="--help --quiet"
        case $command in
            list) options+=" --format --faction --catalogue" ;;
            get | diff | check) options+=" --format" ;;
            set | apply | convert-line-ends) options+=" --dry-run --backup --backup=" ;;
        esac
        local -a whole=(${${=options}:#*=}) joined=(${(M)${=options}:#*=})
        _krvn_rules_describe options $command -- $whole
        ((${#joined})) && _krvn_rules_describe options $command -S '' -- $joined
        return
    fi

    # Unit names as Faction/Name, described by their sections.
    local -a units=(${(f)"$(_krvn_rules_catalogue | awk -F '\t' '{ print $1 "/" $2 ":" $5 }')"})
    case $command in
        get)
            # [PATH] UNIT [cost|buildtime]: after a unit, or a path and a unit, the value's name.
            if ((${#given} >= 2)) || { ((${#given} == 1)) && [[ ! -e ${given[1]} && ${given[1]} != - ]]; }; then
                ((${#given} <= 2)) && _wanted values expl value compadd -- ${(f)"$(_krvn_rules_fields)"}
                return
            fi
            _describe -t units unit units
            ((${#given} == 0)) && _files
            ;;
        set)
            _describe -t units unit units
            # The PATH, when given, comes first.
            ((${#given} == 0)) && _files
            [[ $PREFIX != *=* ]] &&
                _wanted values expl value compadd -S '' -- ${(f)"$(_krvn_rules_fields | sed 's/$/=/')"}
            ;;
        *)
            _files
            ;;
    esac
}

_krvn-rules "$@"
