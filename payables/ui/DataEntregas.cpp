/*
 * Asks once for the delivery date and document number that a bulk delivery uses. Pede runs the
 * dialog modally, the constructor fills the fields from two strings that outlive it, and confirma
 * checks the date and writes both strings back before accepting. Cancelling goes straight to
 * reject, so the strings keep what was confirmed before.
 */
#include "DataEntregas.h"
#include "core/LinhasEditaveis.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/FonteFormulario.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace pagar {

namespace {

// The tick on the "OK" button.
QIcon FiguraOk() {
    QPixmap p(14, 14);
    // A new pixmap has undefined contents, so it is cleared before the tick is drawn.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 140, 40), 2.2));
    g.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3)}));
    return QIcon(p);
}

} // namespace

// The local static is created on the first call and handed out by reference, so reading and
// assigning both go through this function.
QString& DataEntregaGeral() {
    static QString valor;
    return valor;
}

QString& DocumEntregaGeral() {
    static QString valor;
    return valor;
}

DataEntregas::DataEntregas(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Entregar tudo"));
    setFont(comum::FonteFormulario(font()));
    setFixedSize(comum::EmPixels(3885), comum::EmPixels(2775));

    auto* explica = new QLabel(
        QStringLiteral("Efetuar todas as entregas pendentes, utilizando a data e o documento de  entrega abaixo."),
        this);
    explica->setWordWrap(true);
    comum::PoeEm(explica, 180, 120, 3480, 630);

    auto* rotuloData = new QLabel(QStringLiteral("data entrega"), this);
    comum::PoeEm(rotuloData, 180, 870, 1500, 225);
    dataEntr_ = new comum::CampoData(this);
    comum::PoeEm(dataEntr_, 180, 1095, 1500, 315);
    dataEntr_->setToolTip(QStringLiteral("Data da entrega"));

    auto* rotuloDoc = new QLabel(QStringLiteral("doc. entrega"), this);
    comum::PoeEm(rotuloDoc, 1905, 870, 1680, 225);
    documEntr_ = new comum::CaixaEntrada(this);
    comum::PoeEm(documEntr_, 1905, 1095, 1680, 315);
    documEntr_->DefineMaximo(12);

    // Index 1 is OK and index 0 is Cancelar; callers of Botao depend on these positions.
    botao_[1] = new QPushButton(FiguraOk(), QStringLiteral("OK"), this);
    comum::PoeEm(botao_[1], 675, 1755, 1200, 420);
    botao_[0] = new QPushButton(QStringLiteral("Cancelar"), this);
    comum::PoeEm(botao_[0], 2010, 1755, 1200, 420);
    // Inside a QDialog push buttons are auto-default, and Enter in a field would click one of
    // them.
    botao_[1]->setAutoDefault(false);
    botao_[0]->setAutoDefault(false);
    connect(botao_[1], &QPushButton::clicked, this, &DataEntregas::confirma);
    connect(botao_[0], &QPushButton::clicked, this, &QDialog::reject);
    comum::TeclaEnter::instala(this);

    // What was confirmed last is proposed; the first time, today with no number.
    dataEntr_->DefineTexto(DataEntregaGeral().isEmpty() ? comum::Format(comum::Hoje(), QStringLiteral("dd-mm-yyyy"))
                                                        : DataEntregaGeral());
    documEntr_->DefineTexto(DocumEntregaGeral());
    dataEntr_->setFocus();
    // With the proposed date selected, typing replaces it at once.
    dataEntr_->SelecionaTudo();
}

// Closes the dialog only when the date passes both checks; each early return leaves it open with
// the strings untouched.
void DataEntregas::confirma() {
    if (!comum::DatasValidas(*this)) return;
    const QDate data = comum::CDate(dataEntr_->Texto().trimmed());
    if (!data.isValid()) {
        // A delivery dated with no date could not be saved: the date is asked for again.
        dataEntr_->setFocus();
        comum::MsgBox(comum::TextoFaltaCompletar(), comum::vb::Information, QStringLiteral("Gravar ou Cancelar"));
        return;
    }
    // Stored in one fixed form whatever was typed: 5 March 2024 becomes "05-03-2024". The document
    // number is stored as typed and may be empty.
    DataEntregaGeral() = comum::Format(data, QStringLiteral("dd-mm-yyyy"));
    DocumEntregaGeral() = documEntr_->Texto();
    accept();
}

bool DataEntregas::Pede(QWidget* pai) {
    DataEntregas dialogo(pai);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace pagar
