#include "commands/option_checks.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace host {

const CLI::Validator &given_value() {
    static const CLI::Validator given([](std::string &v) { return v.empty() ? std::string("a value is needed") : std::string(); },
                                      "", "given");
    return given;
}

const CLI::Validator &finite_number() {
    static const CLI::Validator finite([](std::string &v) {
        char *end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        return std::isfinite(d) ? std::string() : v + " is not a finite number";
    }, "", "finite");
    return finite;
}

bool refuse_empty_values(const CLI::App &app) {
    for (const CLI::Option *option : app.get_options()) {
        if (option->get_type_size_max() == 0 || option->count() == 0) continue;  // a flag, or not given
        for (const std::string &value : option->results())
            if (value.empty()) {
                std::cerr << "panel-host: " << option->get_name() << ": an empty value; give one\n";
                return false;
            }
    }
    for (const CLI::App *sub : app.get_subcommands([](const CLI::App *) { return true; }))
        if (!refuse_empty_values(*sub)) return false;
    return true;
}

}  // namespace host
