#pragma once

#include <QString>

/// What each fixed node of the navigation tree opens, and the forms of the
/// children of an annexed body's node.
namespace frame {

enum class Caption { Node, P01AndNode, ParentAndNode };

/// What a fixed node opens: whether every form is closed first, the body
/// it sets (none: unchanged), the form, its caption strip and help topic
/// (-1: unchanged).
struct Route {
    const char16_t* key;
    bool closesForms;
    const char16_t* codigoTipoOrgao;
    const char16_t* sequenciaOrgao;
    const char16_t* form;
    Caption caption;
    int helpTopic;
};

/// The route of a fixed node, or none.
const Route* routeOf(const QString& key);

/// The form of child `child` (1 to 7) of an annexed body's node.
QString bodyChildForm(int child);

}  // namespace frame
