#include "commands/option_help.h"

#include <map>

namespace host {
namespace {

// What each option's value is, by the option's name; others are named by their type.
const std::map<std::string, std::string> &value_names() {
    static const std::map<std::string, std::string> names = {
        {"--gauges", "DIRS"},     {"--audio-out", "FILE"},  {"--panel", "FILE"},      {"--script", "FILE"},
        {"--bindings", "FILE"},   {"--out", "DIR"},         {"--frames", "N"},        {"--every", "K"},
        {"--screen", "N"},        {"--aircraft", "NAME"},   {"--listen", "ADDR:PORT"}, {"--max-clients", "N"},
        {"--count", "N"},         {"--serve", "N"},         {"--seconds", "SECONDS"}, {"--seed", "S"},
        {"--clients", "N"},
    };
    return names;
}

std::string value_name(const CLI::Option &option) {
    if (!option.get_lnames().empty()) {
        auto named = value_names().find("--" + option.get_lnames().front());
        if (named != value_names().end()) return named->second;
    }
    const std::string type = option.get_type_name();
    if (type.rfind("INT", 0) == 0 || type.rfind("UINT", 0) == 0) return "N";
    if (type.rfind("FLOAT", 0) == 0) return "X";
    return "VALUE";
}

}  // namespace

void plain_option_help(CLI::App &app) {
    app.set_help_flag("-h,--help", "print this help and exit");
    for (CLI::Option *option : app.get_options()) {
        if (option->get_expected_max() == 0) continue;  // a flag
        if (option->get_positional() && option->get_lnames().empty()) {
            // Named by itself (FILE, MODULE); "required" said in words.
            option->option_text(" ");
            if (option->get_required()) option->description(option->get_description() + " (required)");
            continue;
        }
        option->option_text(value_name(*option));
        const std::string shown = option->get_default_str();
        const std::string &said = option->get_description();
        if (!shown.empty() && said.find("(default") == std::string::npos && said.find("default:") == std::string::npos)
            option->description(option->get_description() + " (default: " + shown + ")");
    }
    for (CLI::App *sub : app.get_subcommands([](const CLI::App *) { return true; })) plain_option_help(*sub);
}

}  // namespace host
