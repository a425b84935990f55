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
    local commands="list get set diff apply check"
    local command="" i
    for ((i = 2; i < CURRENT; i++)); do
        if [[ " $commands " == *" ${words[i]} "* ]]; then
            command=${words[i]}
            break
        fi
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

    if [[ $PREFIX == -* ]]; then
        local options="--help --quiet"
        case $command in
            list) options+=" --format --faction --catalogue" ;;
            get | diff | check) options+=" --format" ;;
            set | apply) options+=" --dry-run --backup --backup=" ;;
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
            compadd -- ${(f)"$(_krvn_rules_fields)"} $units
            _files
            ;;
        set)
            compadd -- $units
            [[ $PREFIX != *=* ]] && compadd -S '' -- ${(f)"$(_krvn_rules_fields | sed 's/$/=/')"}
            ;;
        *)
            _files
            ;;
    esac
}

_krvn-rules "$@"
