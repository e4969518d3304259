// The console's commands by name, each with the syntax of its arguments, what it does and what
// runs it, in groups as "help" lists them; and "help", which prints them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "desktop_host/console/command_syntax.h"
#include "desktop_host/console/console_output.h"

namespace desktop_console {

// What a command made of its arguments: carried out, or words it cannot take (a keyword it does
// not know, a number out of its range), for which the console prints its usage line. Such a line
// still counts as carried out; only a line the syntax does not fit counts as not understood.
enum class Outcome { Done, PrintUsage };

struct Command {
    std::string usage;  // made from the syntax
    Syntax syntax;
    std::string help;
    std::function<Outcome(const std::string& arguments)> run;
};

class CommandTable {
  public:
    // Starts a group of the help: the commands defined next are listed under the heading.
    void group(std::string heading);
    // A command's `run` takes the line after the command's name, trimmed; it returns an Outcome
    // when it checks the words itself, and nothing when it takes whatever fits the syntax.
    template <typename Run>
    void define(const std::string& name, Syntax syntax, std::string helpText, Run run) {
        if constexpr (std::is_void_v<std::invoke_result_t<Run&, const std::string&>>) {
            add(name, std::move(syntax), std::move(helpText),
                [run = std::move(run)](const std::string& arguments) mutable {
                    run(arguments);
                    return Outcome::Done;
                });
        } else {
            add(name, std::move(syntax), std::move(helpText), std::move(run));
        }
    }
    // Null for a name no command has.
    const Command* find(const std::string& name) const;
    // "help", "help all", "help <command>".
    void help(const std::string& arguments, ConsoleOutput& output) const;

  private:
    void add(const std::string& name, Syntax syntax, std::string helpText,
             std::function<Outcome(const std::string&)> run);
    void helpByName(ConsoleOutput& output) const;
    void helpFor(const std::string& name, ConsoleOutput& output) const;

    std::map<std::string, Command> commands_;
    std::vector<std::string> order_;
    // The headings of the help's groups, each with the place in order_ where it starts.
    std::vector<std::pair<std::size_t, std::string>> groups_;
};

}  // namespace desktop_console
