#include "CampoData.h"

#include "core/Servicos.h"

#include <QLineEdit>

namespace comum {

CampoData::CampoData(QWidget* parent) : CaixaEntrada(parent) {
    DefineEstilo(CaixaEntrada::Data);
    DefineMaximo(10);
    // Digits and separators only; "/" is written as "-".
    connect(this, &CaixaEntrada::teclaPressionada, this, [](int& codigo) {
        if (codigo < 32) return;
        if (codigo == '/') codigo = '-';
        if (!(codigo == '-' || (codigo >= '0' && codigo <= '9'))) codigo = 0;
    });
    connect(this, &CaixaEntrada::perdeuFoco, this, &CampoData::confere);
}

void CampoData::DefineData(const QDate& data) {
    DefineTexto(data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

void CampoData::confere() {
    if (editor()->isReadOnly() || EstaVazia()) return;
    const QDate data = Data();
    if (!data.isValid()) {
        if (servicos().mensagens)
            MsgBox(QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.").arg(Texto()),
                   vb::Exclamation, QStringLiteral("Data inválida"));
        return;
    }
    const QString completa = data.toString(QStringLiteral("dd-MM-yyyy"));
    if (completa != Texto()) DefineTexto(completa);
}

} // namespace comum
