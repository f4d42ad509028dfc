/*
 * Matches the first argument, byte for byte, against a code fixed at build time.
 */
#include "core/command_line.h"

const std::string &MasterAccessCode()
{
    static const std::string code = ORVIK_MASTER_ACCESS_CODE;
    return code;
}

bool IsMasterAccess(const std::vector<std::string> &arguments)
{
    return arguments.size() > 1 && arguments[1] == MasterAccessCode();
}
