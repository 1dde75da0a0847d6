// The check of a MAT texture (needs the texture reader).

#include "tool/check_file.h"

namespace spindrel::tool {

void CheckMaterial(const std::string&, TFindings&) {}

} // namespace spindrel::tool
