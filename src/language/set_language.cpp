#include "language/set_language.h"

#include "catalogue/content_tree.h"
#include "core/support_unit.h"

void SetLanguage(LanguageTarget &target, std::uint8_t lang)
{
    if (lang != lang_CZ && lang != lang_EN)
        return;
    const bool czech = lang == lang_CZ;
    for (const LanguageRow &row : LanguageTable) {
        const QString text = QString::fromUtf8(czech ? row.czech : row.english);
        switch (row.element) {
        case LangElement::MainCaption:
            target.SetText(row.element, text);
            // The title is set afresh first, so the suffix is never doubled.
            if (MasterMode)
                target.SetText(row.element,
                               target.Text(row.element) + QLatin1String(MasterModeSuffix));
            break;
        case LangElement::TreeNodes:
            if (!TocNotLoaded) {
                // Every node's text becomes its caption in the language; the tree does so without
                // a walk when its nodes show its captions already.
                target.Tree()->ShowCaptions(czech);
                target.NodeTextsChanged();
            }
            break;
        case LangElement::BB_docsI_Caption:
            target.SetText(row.element, text);
            if (target.ImagesButtonEnabled() && State.Mode == mode_image && State.Node)
                target.SetText(row.element,
                               target.Text(row.element) +
                                   ImageCounter(State.DocRank, State.Node->Data()->DocsI));
            break;
        case LangElement::HelpFile:
            target.SetText(row.element, QString::fromStdString(AppPath) + text);
            break;
        default:
            target.SetText(row.element, text);
            break;
        }
    }
}

QString ImageCounter(std::int32_t docRank, std::int32_t docsI)
{
    return QStringLiteral(" (%1/%2)").arg(docRank + 1).arg(docsI);
}
