#pragma once
// The frame every order form shares (fabrication, delivery, their reprints, the stand-alone
// order): the paper question, A4 portrait with a 10000-twip body, the logo and title band, the
// customer band, the caption band over the lines, "Página n de m" and the signature block.
// A design builds the frame in its constructor, then its own captions and detail.
#include "core/EmissaoOrdem.h"
#include "reports/Relatorio.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace comum {
class BancoDados;
}

namespace vendas {

// Receives the order a run has just issued (the launcher keeps its NumOrdem as NumOrdemEscolhida).
using AoEmitirOrdem = std::function<void(const OrdemEmitida&)>;

class MolduraOrdem : public comum::Relatorio {
public:
    enum class Tipo {
        Fabricacao, // "Nº Ordem Fabricação:", "Provável Entrega:", columns Fabricar / Reservar, factory signatures
        Entrega,    // "Núm.Ordem Entrega:", "Prazo Limite:", two detail columns, weight footer, receipt block
    };

    // "Reposição de Estoque", the customer of a stand-alone order.
    static QString ClienteReposicao();

protected:
    // titulo: the title of the first band; alturaLegenda: the caption band's height (600 on the
    // issuing fabrication form, 555 on its reprint and the stand-alone form).
    MolduraOrdem(Tipo tipo, const QString& caminhoLogo, const QString& titulo, double alturaLegenda);

    // The paper question, before anything is numbered. A design overriding it calls it first.
    void Initialize() override;
    // Page set-up and logo. A design overriding it calls it first.
    void ReportStart() override;

    // The header fields; each leaves its field empty for an empty value.
    void MostraCliente(const QString& nome);
    void MostraNumeroOrdem(const QString& numero); // seven characters, printed "&&&-&&&&"
    void MostraDataOrdem(const QDate& data);
    // The sale block: sale number, address, telephone, district, city, person in charge, delivery
    // and the expected delivery date; nothing when the sale was not found.
    void MostraVenda(const CabecalhoVenda& venda);

    Tipo tipo() const { return tipo_; }

    // The product's Peso in the product list (products with their line) as it is now; null when
    // the product or its line is gone, or it has no weight.
    static QVariant PesoProduto(comum::BancoDados& banco, qint64 CodigoProduto);
    // A unit weight as the forms print it, "0.00"; empty when null.
    static QString TextoPeso(const QVariant& peso);

private:
    Tipo tipo_;
    QString caminhoLogo_;
};

// The lines of a delivery order in two columns and their total weight in the footer ("##,##0.00",
// empty at 0): one body for the issuing form and the reprint, which fill linhas_ at their start.
class FormularioEntrega : public MolduraOrdem {
protected:
    explicit FormularioEntrega(const QString& caminhoLogo);

    // Frame set-up; the lines start again from the first with no weight.
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

    QList<LinhaEntregar> linhas_; // the lines printed, in order

private:
    int atual_ = -1;
    double pesoTotal_ = 0;
};

} // namespace vendas
