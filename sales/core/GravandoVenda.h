#pragma once
// Saving a quote or order: the Venda row, the numbers of a new document, its city, the payment
// lines with the cash-book entries of the paid ones, the items with their account categories and,
// for an order, the stock reservation, all in one transaction. The window gathers its fields into
// a DocumentoEditado and shows what the result says once the transaction has ended.
#include "DocumentoVenda.h"
#include "Parcelas.h"
#include "Reserva.h"
#include "core/Moeda.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace comum {
class BancoDados;
}

namespace vendas {

// The document on screen as the save writes it.
struct DocumentoEditado {
    bool Novo = false;   // being entered: no Venda row yet, its numbers are taken by the save
    bool Pedido = false; // ModoPedido
    qint64 Codigo = 0;   // Venda.Codigo of an edited document
    // ImpressaoDocumento of the edited document as the screen showed it.
    QByteArray ImpressaoMostrada;
    // The number shown and the origin number. For a new document both are proposals: the save
    // takes the real ones from the counters.
    QString NumeroDocumento;
    QString NumeroDocOrigem;

    QDate DataDocumento;
    QString NomeCliente; // ComboCli
    QString Historico;
    QString Endereco;
    QString Bairro;
    std::optional<int> LocalEntrega; // none: the column is left as it is
    QString NomeCidade;              // ComboCidade, trimmed by the save
    QString Estado;
    double TempoEntrega = 0; // the number TextoC(8) starts with
    QDate DataValidade;      // invalid: Null
    QString Encarregado;
    QString FoneContato;
    comum::Moeda ValorTotal; // the items total, Custo(2)
    comum::Moeda Acrescimo;
    comum::Moeda Desconto; // Custo(3)
    comum::Moeda Frete;
    std::optional<double> TaxaJuro; // none: the field is empty
    bool Entrada = false;           // of the chosen plan
    std::array<int, 4> Parcela{};   // days of the chosen plan
    std::array<double, 5> TaxaParcela{};
    double Fator = 0; // FatorK
    QString NomeVendedor;
    bool Perdido = false; // OrcPerdido; an order is always saved with False

    // The lines must add up to the shown total (TotalDocumento) or the save writes nothing.
    LinhasPagto Pagtos, PagtosAnterior;
    LinhasProd Prods, ProdsAnterior;

    // Custo(4): what the instalments add up to and what settles the order.
    comum::Moeda TotalDocumento() const { return ValorTotal + Acrescimo + Frete - Desconto; }
};

enum class SituacaoGravacao {
    Gravado,
    ClienteNaoCadastrado,  // no customer (Tipo 0) of that name: nothing written
    VendedorNaoCadastrado, // no seller (Tipo 2) of that name: nothing written
    DocumentoAlterado,     // the stored document is not the one shown: nothing written
    DocumentoExcluido,     // another PC deleted the document meanwhile: nothing written
    PrazoInvalido,         // TempoEntrega outside 0..32767: nothing written
    PagtosNaoSomam,        // the lines miss the shown total (DiferencaPagtos): nothing written
};

struct ResultadoGravacao {
    SituacaoGravacao situacao = SituacaoGravacao::Gravado;
    qint64 Codigo = 0;
    QString NumeroDocumento; // as saved
    QString NumeroDocOrigem;
    // A new document whose proposed number another PC took meanwhile: it was saved under the next.
    bool NumeroTrocado = false;
    comum::Moeda DiferencaPagtos; // PagtosNaoSomam: shown total - sum of the lines
    qint64 Cidade = 0;
    QStringList cidadesNovas; // the city, when the save added it
    bool Quitado = false;
    bool Entregue = false;
    bool PagtosGravados = false; // the payment lines were rewritten
    bool ProdsGravados = false;  // the items were rewritten
    // "Unidade não encontrada" and the stock walk's messages, in the order met, to be shown after
    // the transaction.
    AvisosReserva avisos;
};

// The delivery term the database holds: 0 to 32767 days.
inline constexpr double PrazoMaximo = 32767;

// The sales category of a paid line's cash-book entry: "Rezove Insumos" when every item written is
// an input, else "Rezove Produtos".
QString CategoriaDaVenda(const LinhasProd& prods);

// The save. Inside one transaction: the stale-screen check of an edited document, the customer
// and seller, then every write. Throws comum::ErroBanco (a lock, a text too long for its column)
// and produtos::ErroComposicao (a circular composition met by the stock walk); either leaves
// nothing written.
ResultadoGravacao GravandoVenda(comum::BancoDados& banco, const DocumentoEditado& doc);

} // namespace vendas
