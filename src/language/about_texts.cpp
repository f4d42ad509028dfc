/*
 * Tests for Czech to choose the texts but for English to choose the width, so language 2 gives
 * "About" at 285.
 */
#include "language/about_texts.h"

#include "core/support_unit.h"

AboutTexts AboutTextsFor(std::uint8_t language)
{
    const bool czech = language == lang_CZ;
    return {czech ? QStringLiteral("Velmora") : QStringLiteral("Quenbril"),
            czech ? QStringLiteral("O aplikaci") : QStringLiteral("About"),
            language == lang_EN ? 313 : 285};
}
