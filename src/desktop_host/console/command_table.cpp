#include "desktop_host/console/command_table.h"

#include "desktop_host/console/terminal_text.h"

namespace desktop_console {

namespace {

// Where the help texts start, so that they stand in one column, and the terminal width they
// keep within.
constexpr std::size_t kHelpColumn = 34;
constexpr std::size_t kHelpWidth = 80;

}  // namespace

void CommandTable::group(std::string heading) {
    groups_.emplace_back(order_.size(), std::move(heading));
}

void CommandTable::add(const std::string& name, Syntax syntax, std::string helpText,
                       std::function<Outcome(const std::string&)> run) {
    std::string usage = usageLine(name, syntax);
    commands_[name] =
        Command{std::move(usage), std::move(syntax), std::move(helpText), std::move(run)};
    order_.push_back(name);
}

const Command* CommandTable::find(const std::string& name) const {
    const auto command = commands_.find(name);
    return command == commands_.end() ? nullptr : &command->second;
}

void CommandTable::help(const std::string& arguments, ConsoleOutput& output) const {
    if (arguments.empty()) {
        helpByName(output);
    } else if (arguments == "all") {
        output.print("Commands, one per line (a line starting with # is a comment):");
        auto nextGroup = groups_.begin();
        for (std::size_t i = 0; i < order_.size(); ++i) {
            if (nextGroup != groups_.end() && nextGroup->first == i) {
                output.print(nextGroup->second);
                ++nextGroup;
            }
            helpFor(order_[i], output);
        }
    } else if (commands_.contains(arguments)) {
        helpFor(arguments, output);
    } else {
        output.print("no command \"" + arguments + "\"; \"help\" lists the commands");
    }
}

void CommandTable::helpByName(ConsoleOutput& output) const {
    output.print("The road from a link to saved files: start, ok, copy <link>, show, tick all,");
    output.print("press Download, await-downloads, dir C:\\Users\\User\\Downloads.");
    output.print("\"help <command>\" tells what one command does, \"help all\" every command.");
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        const std::size_t end =
            group + 1 < groups_.size() ? groups_[group + 1].first : order_.size();
        std::string names;
        for (std::size_t i = groups_[group].first; i < end; ++i) {
            names += (names.empty() ? "" : ", ") + order_[i];
        }
        output.print(groups_[group].second);
        for (const std::string& line : wrapped(names, kHelpWidth - 2)) {
            output.print("  " + line);
        }
    }
}

void CommandTable::helpFor(const std::string& name, ConsoleOutput& output) const {
    const Command& command = commands_.at(name);
    const auto lines = wrapped(command.help, kHelpWidth - kHelpColumn);
    std::size_t first = 0;
    if (command.usage.size() + 2 + 1 > kHelpColumn) {
        output.print("  " + command.usage);
    } else {
        output.print("  " + command.usage +
                     std::string(kHelpColumn - 2 - command.usage.size(), ' ') + lines.front());
        first = 1;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        output.print(std::string(kHelpColumn, ' ') + lines[i]);
    }
}

}  // namespace desktop_console
