#compdef krvn-rules
# zsh completion for krvn-rules, installed as _krvn-rules. It offers what the bash completion
# offers; compadd quotes what it inserts, so unit names with a space come out whole.

# The catalogue as the program lists it, a unit a line: faction, name, display, header, section.
_krvn_rules_catalogue() {
    krvn-rules list --catalogue --format tsv 2>/dev/null | tail -n +2
}

# The names of the values, a name a line, as get and set take them.
_krvn_rules_fields() {
    krvn-rules list --fields --format tsv 2>/dev/null | tail -n +2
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
    local -a given=()
    for ((i++; i < CURRENT; i++)); do
        case ${words[i]} in
            --format | --faction) ((i++)) ;;
            -*) ;;
            *) given+=("${(Q)words[i]}") ;;
        esac
    done
    if [[ -z $command ]]; then
        local first="$commands --help --version --quiet"
        compadd -- ${=first}
        return
    fi

    case ${words[CURRENT-1]} in
        --format)
            compadd -- table csv tsv json
            return
            ;;
        --faction)
            compadd -- ${(f)"$(_krvn_rules_catalogue | cut -f1 | uniq)"}
            return
            ;;
    esac

    if [[ $PREFIX == --format=* ]]; then
        compset -P '--format='
        compadd -- table csv tsv json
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
        compadd -- $whole
        compadd -S '' -- $joined
        return
    fi

    # Unit names as Faction/Name.
    local -a units=(${(f)"$(_krvn_rules_catalogue | cut -f1,2 | tr '\t' /)"})
    case $command in
        get)
            # [PATH] UNIT [cost|buildtime]: after a unit, or a path and a unit, the value's name.
            if ((${#given} >= 2)) || { ((${#given} == 1)) && [[ ! -e ${given[1]} && ${given[1]} != - ]]; }; then
                ((${#given} <= 2)) && compadd -- ${(f)"$(_krvn_rules_fields)"}
                return
            fi
            compadd -- $units
            ((${#given} == 0)) && _files
            ;;
        set)
            compadd -- $units
            # The PATH, when given, comes first.
            ((${#given} == 0)) && _files
            [[ $PREFIX != *=* ]] && compadd -S '' -- ${(f)"$(_krvn_rules_fields | sed 's/$/=/')"}
            ;;
        *)
            _files
            ;;
    esac
}

_krvn-rules "$@"
