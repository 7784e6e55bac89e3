/*
 * Composes a fault's whole text in its constructor, so the views passed in need not outlive it;
 * Cancelled is no SourceError, so handlers for that let it through.
 */
#include "errors.h"

namespace tevorin {

SourceError::SourceError(std::string_view file, std::size_t line, const std::string &message)
    : std::runtime_error(std::string(file) + ":" + std::to_string(line) + ": " + message)
{}

SourceError::SourceError(std::string_view file, const std::string &message)
    : std::runtime_error(std::string(file) + ": " + message)
{}

PathNotFound::PathNotFound(std::string_view path) : SourceError(path, "no such file or folder") {}

const char *Cancelled::what() const noexcept
{
    return "cancelled";
}

} // namespace tevorin
