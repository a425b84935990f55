# bash completion for krvn-rules

# The catalogue as the program lists it, a unit a line: faction, name, display, header, section.
_krvn_rules_catalogue() {
    krvn-rules list --catalogue --format tsv 2>/dev/null | tail -n +2
}

# The names of the values, a name a line, as get and set take them.
_krvn_rules_fields() {
    krvn-rules list --fields --format tsv 2>/dev/null | tail -n +2
}

_krvn_rules() {
    local cur prev words cword
    _init_completion -n = || return

    local commands="list get set diff apply check"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ " $commands " == *" ${words[i]} "* ]]; then
            command=${words[i]}
            break
        fi
    done
    if [[ -z $command ]]; then
        local first="$commands --help --version --quiet"
        COMPREPLY=($(compgen -W "$first" -- "$cur"))
        return
    fi

    case $prev in
        --format)
            COMPREPLY=($(compgen -W "table csv tsv json" -- "$cur"))
            return
            ;;
        --faction)
            COMPREPLY=($(compgen -W "$(_krvn_rules_catalogue | cut -f1 | uniq)" -- "$cur"))
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options="--help --quiet"
        case $command in
            list) options+=" --format --faction --catalogue" ;;
            get | diff | check) options+=" --format" ;;
            set | apply) options+=" --dry-run --backup --backup=" ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    # Unit names as Faction/Name; about half of them hold a space. The word typed so far is
    # matched without its quoting (an opening quote, backslashes: no unit name has one), and
    # bash quotes what it inserts as it quotes file names, in or out of a quote.
    local IFS=$'\n'
    local units typed=${cur#[\"\']}
    typed=${typed//\\/}
    units=$(_krvn_rules_catalogue | cut -f1,2 | tr '\t' /)
    case $command in
        get)
            compopt -o filenames
            COMPREPLY=($(compgen -W "$(_krvn_rules_fields)"$'\n'"$units" -- "$typed"))
            _filedir
            ;;
        set)
            COMPREPLY=($(compgen -W "$units" -- "$typed"))
            if [[ $cur != *=* ]]; then
                COMPREPLY+=($(compgen -W "$(_krvn_rules_fields | sed 's/$/=/')" -- "$typed"))
            fi
            # The value follows "cost=" in the same word.
            if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then
                compopt -o nospace
            else
                compopt -o filenames
            fi
            ;;
        *)
            _filedir
            ;;
    esac
} &&
    complete -F _krvn_rules krvn-rules
