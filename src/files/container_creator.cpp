/*
 * Only the base constructor, opening the archive file for writing.
 */
#include "files/container_creator.h"

#include "files/open_file.h"

namespace spindrel {

TContainerCreator::TContainerCreator(const std::string& path) : cf(OpenFileWrite(path)) {}

} // namespace spindrel
