#pragma once
/// The one error of the asset store: a missing or malformed asset, named by its file and, inside it, the field.

#include <stdexcept>
#include <string>

namespace vesk::assets {

class AssetError : public std::runtime_error {
public:
    /// `file` is relative to the asset root where it lies inside it; `field` is empty when the whole file is at fault.
    AssetError(std::string file, std::string field, std::string problem)
        : std::runtime_error(field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem),
          file_(std::move(file)),
          field_(std::move(field)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string field_;
    std::string problem_;
};

}  // namespace vesk::assets
