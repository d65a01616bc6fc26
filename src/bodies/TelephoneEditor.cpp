/*
 * Builds and runs the telephone controls of one form, or of one page of a paged form, and reads
 * the telephone types. The constructor creates the seven controls named after the page, limits
 * their input and sizes the list to PhoneLine::kShownWidth fixed-pitch characters; connectHandlers
 * ties them to the private handlers. The type list drives the entry: "(Nenhum)" closes the three
 * boxes and turns "Adicionar" off, and any other type opens them. "Adicionar" turns the boxes into
 * a PhoneLine appended to the list and resets the type; "Remover" drops the chosen line. Each
 * line's text is the only state, read back through lines().
 */
#include "bodies/TelephoneEditor.h"

#include "bodies/BodyFields.h"
#include "bodies/BodyFunctions.h"
#include "bodies/PhoneLine.h"
#include "frame/ErrorClassifier.h"
#include "frame/FieldHelpers.h"
#include "frame/FieldKinds.h"
#include "frame/Form.h"
#include "frame/Globals.h"
#include "frame/PastedNumber.h"
#include "platform/db/Database.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CommandButton.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TextBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyledItemDelegate>

namespace bodies {

namespace {

// The caption of the no-type entry at index 0; cmbTipoTelefone_Click compares the trimmed combo
// text with it.
const QString kNenhum = QStringLiteral("(Nenhum)");

/// Draws a telephone line as far as its shown columns: the type code at
/// the end of the line is carried, never shown.
class ShownColumns final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the drawing is cut: the item's text keeps its trailing type code, which lines() reads
    // back through PhoneLine.
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return QStyledItemDelegate::displayText(value, locale).left(PhoneLine::kShownWidth);
    }
};

// Gives the control the design name for its page and returns it, so that creation and naming fit
// in one expression.
template <class T>
T* named(T* control, const QString& name, int page)
{
    control->setObjectName(designName(name, page));
    return control;
}

}  // namespace

bool readPhoneTypes(frame::Procedure& proc, QList<PhoneType>& types)
{
    types.clear();
    return proc.run([&] {
        // Emptied again inside the run, so that each pass of the lambda starts from an empty list;
        // the first clear leaves it empty when the run fails before reading.
        types.clear();
        platform::RecordSet rs =
            frame::db().query(QStringLiteral("SELECT * FROM TipoTelefone ORDER BY CodigoTipoTelefone"));
        for (; !rs.eof(); rs.moveNext()) {
            types << PhoneType{rs.value(QStringLiteral("CodigoTipoTelefone")).toInt(),
                               rs.text(QStringLiteral("DescTipoTelefone"))};
        }
    });
}

TelephoneEditor::TelephoneEditor(QWidget* parent, int page, bool virgula)
    : QObject(parent), m_parent(parent), m_page(page)
{
    // The editor's own name: "telefones" for a plain form, "telefones_<page>" for a page.
    setObjectName(page < 0 ? QStringLiteral("telefones") : QStringLiteral("telefones_%1").arg(page));
    cmbTipoTelefone = listField(QStringLiteral("cmbTipoTelefone"), parent, page);
    txtDDD = textField(QStringLiteral("txtDDD"), parent, page, true);
    txtTelefone = textField(QStringLiteral("txtTelefone"), parent, page, true);
    txtComplementoTelefone = textField(QStringLiteral("txtComplementoTelefone"), parent, page);
    cmdAdicionarFone = named(new platform::CommandButton(QStringLiteral("Adicionar"), parent),
                             QStringLiteral("cmdAdicionarFone"), page);
    lstTelefone = named(new platform::ListBox(parent), QStringLiteral("lstTelefone"), page);
    cmdRemoverFone = named(new platform::CommandButton(QStringLiteral("Remover"), parent),
                           QStringLiteral("cmdRemoverFone"), page);

    // The area code takes any two characters, as typed: no key filter. A
    // paste is read as an area code, as in every area code box: "(11)" is
    // 11, and what is no area code is refused.
    txtDDD->setMaxLength(2);
    frame::pastesAreaCode(txtDDD);
    frame::fitWidestValue(txtDDD, QStringLiteral("WW"));
    QObject::connect(txtDDD, &platform::TextBox::gotFocus, txtDDD, [this] { frame::SelecionaTexto(txtDDD); });
    QObject::connect(txtDDD, &platform::TextBox::click, txtDDD, [this] { frame::SelecionaTexto(txtDDD); });
    // Eight digits while edited, nine with the hyphen once left.
    frame::digitsBox(txtTelefone, 8, virgula, QStringLiteral("9999-9999"));
    frame::pastesTelephone(txtTelefone);
    // Set after digitsBox, so that the box ends at nine characters, room for the number with its
    // hyphen.
    txtTelefone->setMaxLength(9);
    frame::freeTextBox(txtComplementoTelefone, 20);
    txtComplementoTelefone->setMaxLength(20);
    // The short boxes are as wide as their longest value.
    txtDDD->setMaximumWidth(txtDDD->minimumWidth());
    txtTelefone->setMaximumWidth(txtTelefone->minimumWidth());

    lstTelefone->setFont(platform::fixedPitchFont());
    // The list shows area code, number, type and complement whole, beside
    // the bar that scrolls its lines, and nothing to scroll to sideways.
    lstTelefone->setItemDelegate(new ShownColumns(lstTelefone));
    const QFontMetrics metrics(lstTelefone->font());
    const QStyle* style = lstTelefone->style();
    // The text margin on each side: the focus frame's horizontal margin plus one pixel.
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstTelefone) + 1;
    // Room for kShownWidth widest characters, two text margins, two frames and the vertical bar;
    // with 8 px per character, a 1 px focus margin, a 1 px frame and a 16 px bar, N characters
    // need 8N + 4 + 2 + 16 pixels.
    lstTelefone->setFixedWidth(metrics.horizontalAdvance(QString(PhoneLine::kShownWidth, u'W')) + 2 * textMargin
                               + 2 * lstTelefone->frameWidth()
                               + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstTelefone));
    // Between three and four text lines tall, plus 6 pixels.
    lstTelefone->setMinimumHeight(metrics.height() * 3 + 6);
    lstTelefone->setMaximumHeight(metrics.height() * 4 + 6);

    // Both start off: "Adicionar" opens with a chosen type or with more than six characters in the
    // number, "Remover" after an add or through setRemoveEnabled.
    cmdAdicionarFone->setEnabled(false);
    cmdRemoverFone->setEnabled(false);
    connectHandlers();
}

void TelephoneEditor::connectHandlers()
{
    connect(cmbTipoTelefone, &platform::ComboBox::click, this, &TelephoneEditor::cmbTipoTelefone_Click);
    connect(txtTelefone, &platform::TextBox::change, this, &TelephoneEditor::txtTelefone_Change);
    connect(txtTelefone, &platform::TextBox::lostFocus, this, &TelephoneEditor::txtTelefone_LostFocus);
    connect(cmdAdicionarFone, &QPushButton::clicked, this, &TelephoneEditor::cmdAdicionarFone_Click);
    connect(cmdRemoverFone, &QPushButton::clicked, this, &TelephoneEditor::cmdRemoverFone_Click);
    connect(lstTelefone, &platform::ListBox::gotFocus, this, &TelephoneEditor::lstTelefone_GotFocus);
    connect(lstTelefone, &platform::ListBox::lostFocus, this, &TelephoneEditor::lstTelefone_LostFocus);
}

// Columns 0 to 2 hold the entry row and the list, column 3 the two buttons; two grid rows are
// used.
int TelephoneEditor::layOut(QGridLayout* grid, int row)
{
    // The groups (type, area code, number, complement) stand apart by a
    // little more than the spacing; the row is as wide as the address form
    // may be in the main window's first size.
    constexpr int kGroupGap = 2;
    auto* entry = new QHBoxLayout;
    entry->setSpacing(4);
    entry->addWidget(new platform::Label(QStringLiteral("Tipo"), m_parent));
    entry->addWidget(cmbTipoTelefone);
    entry->addSpacing(kGroupGap);
    entry->addWidget(new platform::Label(QStringLiteral("DDD"), m_parent));
    entry->addWidget(new platform::Label(QStringLiteral("("), m_parent));
    entry->addWidget(txtDDD);
    entry->addWidget(new platform::Label(QStringLiteral(")"), m_parent));
    entry->addSpacing(kGroupGap);
    entry->addWidget(new platform::Label(QStringLiteral("Nº"), m_parent));
    entry->addWidget(txtTelefone);
    entry->addSpacing(kGroupGap);
    entry->addWidget(new platform::Label(QStringLiteral("Compl."), m_parent));
    // The complement box alone stretches, taking the row's spare width.
    entry->addWidget(txtComplementoTelefone, 1);
    grid->addLayout(entry, row, 0, 1, 3);
    grid->addWidget(cmdAdicionarFone, row, 3);
    grid->addWidget(lstTelefone, row + 1, 0, 1, 3, Qt::AlignLeft);
    grid->addWidget(cmdRemoverFone, row + 1, 3, Qt::AlignTop);
    return row + 2;
}

void TelephoneEditor::setTypes(const QList<PhoneType>& types)
{
    cmbTipoTelefone->clear();
    // "(Nenhum)" stays at index 0, which resetType relies on.
    cmbTipoTelefone->addItem(kNenhum, 0);
    for (const PhoneType& type : types)
        cmbTipoTelefone->addItem(type.descricao, type.codigo);
}

void TelephoneEditor::setLines(const QList<PhoneLine>& lines)
{
    // The state of "Remover" is left as it was; the owning form sets it through setRemoveEnabled.
    lstTelefone->clear();
    for (const PhoneLine& line : lines)
        lstTelefone->addItem(line.text());
}

QList<PhoneLine> TelephoneEditor::lines() const
{
    QList<PhoneLine> result;
    // Each item's whole text is parsed back into a PhoneLine, type code included.
    for (int i = 0; i < lstTelefone->listCount(); ++i)
        result << PhoneLine(lstTelefone->list(i));
    return result;
}

void TelephoneEditor::clearLines()
{
    lstTelefone->clear();
}

void TelephoneEditor::resetType()
{
    // Choosing by code runs the type's Click, as a choice by the clerk.
    if (cmbTipoTelefone->listIndex() == 0)
        cmbTipoTelefone_Click();
    else
        cmbTipoTelefone->setListIndex(0);
}

void TelephoneEditor::setBlockOpen(bool open)
{
    // Only the list and the type list: the entry boxes follow the type through
    // cmbTipoTelefone_Click.
    platform::setEnabledLook(lstTelefone, open);
    platform::setEnabledLook(cmbTipoTelefone, open);
}

void TelephoneEditor::setRemoveEnabled(bool enabled)
{
    cmdRemoverFone->setEnabled(enabled);
}

QList<QWidget*> TelephoneEditor::tabOrder() const
{
    return {cmbTipoTelefone, txtDDD, txtTelefone, txtComplementoTelefone, cmdAdicionarFone, lstTelefone, cmdRemoverFone};
}

void TelephoneEditor::cmbTipoTelefone_Click()
{
    // Decided by the shown text, not by the index or the code.
    const bool none = cmbTipoTelefone->text().trimmed() == kNenhum;
    for (QWidget* box : {static_cast<QWidget*>(txtDDD), static_cast<QWidget*>(txtTelefone),
                         static_cast<QWidget*>(txtComplementoTelefone)}) {
        platform::setEnabledLook(box, !none);
    }
    if (none) {
        // The button gives up the form's default role as it turns off, and takes it as it turns
        // on, so Enter adds the line while a type is chosen.
        cmdAdicionarFone->setDefaultButton(false);
        cmdAdicionarFone->setEnabled(false);
    } else {
        // Whatever the number holds: the warning tells an empty one.
        cmdAdicionarFone->setEnabled(true);
        cmdAdicionarFone->setDefaultButton(true);
    }
}

void TelephoneEditor::txtTelefone_Change()
{
    // Overrides the type's choice: "1234567" turns "Adicionar" on, "123456" off, spaces at either
    // end not counted.
    cmdAdicionarFone->setEnabled(txtTelefone->text().trimmed().size() > 6);
}

void TelephoneEditor::txtTelefone_LostFocus()
{
    // The length goes back to nine before the text is formatted, so the hyphenated number fits.
    txtTelefone->setMaxLength(9);
    txtTelefone->setText(FormataTelefone(txtTelefone->text()));
}

void TelephoneEditor::cmdAdicionarFone_Click()
{
    // A form that did not read everything stored keeps its list as read:
    // nothing of it is stored.
    if (!frame::Form::mayWriteIn(lstTelefone))
        return;
    // Only an empty number is refused: a line without area code or complement is accepted.
    if (txtTelefone->text().isEmpty()) {
        frame::dialogs().message(QStringLiteral("Ao menos o número do telefone deve ser informado."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // Pending events are handled after the box closes, before the focus goes back to the
        // number.
        platform::doEvents();
        txtTelefone->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int chosen = cmbTipoTelefone->listIndex();
    // The type goes in as the first three characters of its caption and as the code stored with
    // the chosen item.
    lstTelefone->addItem(PhoneLine::build(txtDDD->text(), txtTelefone->text(), cmbTipoTelefone->text().left(3),
                                          txtComplementoTelefone->text(), cmbTipoTelefone->itemData(chosen))
                             .text());
    txtDDD->clear();
    txtTelefone->clear();
    txtComplementoTelefone->clear();
    // The list now holds at least one line.
    cmdRemoverFone->setEnabled(true);
    // Back to "(Nenhum)": the entry boxes close and "Adicionar" turns off, ready for the next
    // line.
    resetType();
    cmbTipoTelefone->setFocus(Qt::OtherFocusReason);
}

void TelephoneEditor::cmdRemoverFone_Click()
{
    if (!frame::Form::mayWriteIn(lstTelefone))
        return;
    const int current = lstTelefone->listIndex();
    // With no line chosen (-1) nothing is removed, and the button stays on while lines remain.
    if (current >= 0)
        lstTelefone->removeItem(current);
    if (lstTelefone->listCount() == 0)
        cmdRemoverFone->setEnabled(false);
    // The default role is dropped after every removal, whether a line went or not.
    cmdRemoverFone->setDefaultButton(false);
}

void TelephoneEditor::lstTelefone_GotFocus()
{
    // "Remover" takes the default role only while the list has the focus and holds lines, so Enter
    // removes the chosen line there.
    if (lstTelefone->listCount() > 0)
        cmdRemoverFone->setDefaultButton(true);
}

void TelephoneEditor::lstTelefone_LostFocus()
{
    if (lstTelefone->listCount() > 0)
        cmdRemoverFone->setDefaultButton(false);
}

}  // namespace bodies
