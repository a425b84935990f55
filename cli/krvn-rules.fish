# fish completion for krvn-rules, installed as krvn-rules.fish in fish's vendor completions
# folder. It offers what the bash and zsh completions offer, described as the zsh one describes
# them: a command or an option by its one-line help, a unit by its section. Fish matches and
# quotes what it offers, so unit names with a space come out whole.

# The catalogue as the program lists it, a unit a line: faction, name, display, header, section.
function __krvn_rules_catalogue
    krvn-rules list --catalogue --format tsv 2>/dev/null | tail -n +2
end

# The names of the values, a name a line, as get and set take them.
function __krvn_rules_fields
    krvn-rules list --fields --format tsv 2>/dev/null | tail -n +2
end

# Each word after the first argument, a tab and its row of "krvn-rules [COMMAND] --help" under
# "Commands:" or "Options:": the help's own text, so that the descriptions never drift from it.
# "--backup=" takes the row of --backup.
function __krvn_rules_help_rows
    # Fish reports a missing command on its own standard error, whatever the redirection.
    command -q krvn-rules; or return
    begin
        if test -n "$argv[1]"
            krvn-rules $argv[1] --help
        else
            krvn-rules --help
        end
    end 2>/dev/null | awk -v offered="$argv[2..-1]" '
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
end

set -g __krvn_rules_commands "list get set diff apply check convert-line-ends"

# The formats of --format.
function __krvn_rules_formats
    printf '%s\n' table csv tsv json
end

# The command on the line, when one is there: its words before the one being completed.
function __krvn_rules_command_words
    set -l words (commandline -opc)
    for i in (seq 2 (count $words))
        if contains -- $words[$i] (string split ' ' -- $__krvn_rules_commands)
            printf '%s\n' $words[$i..-1]
            return
        end
    end
end

# The options of the command on the line, each with its help as the description.
function __krvn_rules_options
    set -l options "--help --quiet"
    set -l command (__krvn_rules_command_words)[1]
    switch $command
        case list; set options "$options --format --faction --catalogue"
        case get diff check; set options "$options --format"
        case set apply convert-line-ends; set options "$options --dry-run --backup --backup="
    end
    __krvn_rules_help_rows "$command" (string split ' ' -- $options)
end

function __krvn_rules_complete
    set -l words (__krvn_rules_command_words)
    set -l typed (commandline -ct)
    if test (count $words) -eq 0
        set -l first "$__krvn_rules_commands --help --version --quiet"
        __krvn_rules_help_rows "" (string split ' ' -- $first)
        return
    end
    # The command's words before the one being completed, options and their values left out.
    set -l given
    set -l skip 0
    for word in $words[2..-1]
        if test $skip -eq 1
            set skip 0
        else if contains -- $word --format --faction
            set skip 1
        else if not string match -q -- '-*' $word
            set -a given $word
        end
    end

    switch $words[-1]
        case --format
            __krvn_rules_formats
            return
        case --faction
            __krvn_rules_catalogue | cut -f1 | uniq
            return
    end
    if string match -q -- '-*' $typed
        __krvn_rules_options
        return
    end

    # Unit names as Faction/Name, described by their sections.
    set -l units (__krvn_rules_catalogue | awk -F '\t' '{ print $1 "/" $2 "\t" $5 }')
    switch $words[1]
        case get
            # [PATH] UNIT [cost|buildtime]: after a unit, or a path and a unit, the value's name.
            set -l n (count $given)
            if test $n -ge 2; or begin
                    test $n -eq 1; and not test -e $given[1]; and test $given[1] != -
                end
                test $n -le 2; and __krvn_rules_fields
                return
            end
            printf '%s\n' $units
            test $n -eq 0; and __fish_complete_path $typed
        case set
            printf '%s\n' $units
            # The PATH, when given, comes first.
            test (count $given) -eq 0; and __fish_complete_path $typed
            # The value follows "cost=" in the same word.
            string match -q -- '*=*' $typed; or __krvn_rules_fields | sed 's/$/=/'
        case '*'
            __fish_complete_path $typed
    end
end

complete -c krvn-rules -f -a '(__krvn_rules_complete)'
# Declared as an option, --format takes its value joined to it too: fish completes what follows
# "--format=". Fish shows the declaration's description for the option itself.
complete -c krvn-rules -n '__krvn_rules_options | string match -q -r -- "^--format\t"' -l format -x \
    -d (__krvn_rules_help_rows list --format | cut -f2 | string collect -a) -a '(__krvn_rules_formats)'
