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

    local commands="list get set diff apply check convert-line-ends"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ " $commands " == *" ${words[i]} "* ]]; then
            command=${words[i]}
            break
        fi
    done
    # The command's words before the one being completed, options and their values left out.
    local -a given=()
    for ((i++; i < cword; i++)); do
        case ${words[i]} in
            --format | --faction) ((i++)) ;;
            -*) ;;
            *) given+=("${words[i]}") ;;
        esac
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

    # cur holds "--format=" as one word, but readline replaces only what follows the "=".
    if [[ $cur == --format=* ]]; then
        COMPREPLY=($(compgen -W "table csv tsv json" -- "${cur#--format=}"))
        return
    fi

    if [[ $cur == -* ]]; then
        local options="--help --quiet"
        case $command in
            list) options+=" --format --faction --catalogue" ;;
            get | diff | check) options+=" --format" ;;
            set | apply | convert-line-ends) options+=" --dry-run --backup --backup=" ;;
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
            # [PATH] UNIT [cost|buildtime]: after a unit, or a path and a unit, the value's name.
            if ((${#given[@]} >= 2)) || { ((${#given[@]} == 1)) && [[ ! -e ${given[0]} && ${given[0]} != - ]]; }; then
                ((${#given[@]} <= 2)) && COMPREPLY=($(compgen -W "$(_krvn_rules_fields)" -- "$typed"))
                return
            fi
            compopt -o filenames
            COMPREPLY=($(compgen -W "$units" -- "$typed"))
            ((${#given[@]} == 0)) && _filedir
            ;;
        set)
            COMPREPLY=($(compgen -W "$units" -- "$typed"))
            # The PATH, when given, comes first.
            ((${#given[@]} == 0)) && _filedir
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
