#pragma once
// "Ordem de Fabricação" again: a fabrication order of a sale printed from its stored lines, with
// the products' current names, units and weights. Takes no number and writes nothing.
#include "MolduraOrdem.h"
#include <QDate>
#include <QList>
#include <QString>

namespace comum {
class BancoDados;
}

namespace vendas {

class RelOFexistente : public MolduraOrdem {
public:
    // NumeroOrdem: the order's NumeroDocto (the number printed); NumOrdem: the order whose lines
    // print (janela.NumOrdemEscolhida); DataEmissao: its issue date as the orders list shows it
    // (invalid: printed empty).
    RelOFexistente(comum::BancoDados& banco, const QString& caminhoLogo, qint64 CodigoVenda, const QString& NomeCliente,
                   const QString& NumeroOrdem, qint64 NumOrdem, const QDate& DataEmissao);

protected:
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void Format(comum::Secao& secao) override;

private:
    struct Linha {
        QString Fabricar, Reservar, Unidade, Peso, Produto;
    };
    comum::BancoDados& banco_;
    qint64 codigoVenda_;
    QString nomeCliente_, numeroOrdem_;
    qint64 numOrdem_;
    QDate dataEmissao_;
    QList<Linha> linhas_;
    int atual_ = -1;
};

} // namespace vendas
