/*
 * Keeps the first text given for each unit's value, so that a later one can be compared with it
 * and reported with its place.
 */
#include "rules/GivenValues.h"

#include "rules/Catalogue.h"

namespace rules {

std::optional<GivenValues::Earlier> GivenValues::give(int unit, Field which,
                                                      const std::string& bytes,
                                                      const std::string& where) {
    // emplace leaves an existing entry alone: after "10" and then "12", a third "10" still
    // compares equal to the first.
    const auto [it, fresh] = seen_.emplace(std::pair{unit, which}, std::pair{bytes, where});
    if (fresh) {
        return std::nullopt;
    }
    return Earlier{it->second.first != bytes, it->second.second};
}

std::string givenAnotherValue(int unit, Field which, const GivenValues::Earlier& earlier) {
    return qualifiedName(unit) + " " + std::string(fieldName(which)) +
           " is already given another value" +
           (earlier.where.empty() ? "" : " at " + earlier.where);
}

}  // namespace rules
