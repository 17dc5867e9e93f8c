/*
 * Checks a product as typed on screen and writes it with its composition, unit and prices.
 * GravandoProduto runs ConfereAntes, asks what needs an answer and then calls GravaProduto, which
 * does all the writing in one transaction and shows nothing. Inside that transaction a refusal is
 * thrown as RecusaGravacao, so that whatever was written before it is undone, and Recusou turns it
 * into a result. Database errors pass through GravaProduto and are shown by GravandoProduto.
 * AvisaSeMudou and MostraErroEmRede also serve the saving of lines.
 */
#include "GravandoProduto.h"
#include "ArvoreComposicao.h"
#include "EstoqueLivre.h"
#include "Listas.h"
#include "Unidades.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "mixes/core/TracoEmUso.h"
#include <cmath>
#include <optional>

namespace produtos {

namespace {

// A refusal met inside the transaction: thrown to roll it back, shown by the caller.
struct RecusaGravacao {
    // The values are given in this order wherever a refusal is built. An empty texto means that no
    // message box belongs to it: the situation or the focus alone tells the caller what to do.
    Situacao situacao;
    CampoProduto foco;
    QString texto;
    int estilo;
    QString titulo;
};

constexpr int LarguraNome = 32;
constexpr int LarguraUnidade = 15;

bool EhInsumo(const QString& tipo) {
    return tipo.trimmed() == QLatin1String("Insumo");
}

// The line of a new product: by name and kind, as the line box offers them.
qint64 LinhaDoProduto(comum::BancoDados& banco, const QString& nome, const QString& tipo) {
    return LinhaPorNome(banco, nome, EhInsumo(tipo));
}

// Shared by the early check, which returns it, and by the transaction, which throws it, so both
// give the same message.
RecusaGravacao LinhaNaoEncontrada() {
    return {
        Situacao::Recusado, CampoProduto::Linha, QStringLiteral("Nao encontrei este código"), comum::vb::OKOnly, {}};
}

// The entries that are written: deleted entries keep quantity 0 and are skipped.
std::vector<ItemComposicao> LinhasGravadas(const Composicao& c) {
    std::vector<ItemComposicao> r;
    // Entry 0 is not a component; the list proper starts at 1. With quantities 2, 0 and 1.5 in
    // entries 1 to 3, entries 1 and 3 are returned.
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i].Quantidade != 0) r.push_back(c[i]);
    return r;
}

// Each component must still be stored and must not contain the product; true when any of them is
// composite (the product's Combinado).
bool ConfereComponentes(comum::BancoDados& banco, qint64 produto, const std::vector<ItemComposicao>& itens) {
    // An empty list gives false, so a product without components is not marked as combined. The
    // first component that fails ends the check by exception.
    bool combinado = false;
    for (const ItemComposicao& it : itens) {
        QSqlQuery q = banco.consulta(
            QStringLiteral("SELECT NomeProduto, IFNULL(Composto, 0) FROM Produtos WHERE CodigoProduto = ?"),
            {it.ProdComponente});
        // The component was deleted after it was put into the composition on screen.
        if (!q.next())
            throw RecusaGravacao{Situacao::Recusado,
                                 CampoProduto::Composicao,
                                 QStringLiteral("Produto Componente não encontrado"),
                                 comum::vb::OKOnly,
                                 {}};
        const QString nome = q.value(0).toString();
        combinado = combinado || q.value(1).toInt() != 0;
        // Name and flag are copied out first, because the query is closed here before the
        // circularity check runs on the same connection.
        q.finish();
        const Circularidade c = ComponenteCircular(banco, produto, it.ProdComponente);
        if (c != Circularidade::Nenhuma)
            throw RecusaGravacao{Situacao::Recusado, CampoProduto::Composicao, TextoComponenteCircular(c, nome),
                                 comum::vb::OKOnly | comum::vb::Exclamation, TituloComposicaoCircular()};
    }
    return combinado;
}

// What is checked before anything is asked or written: the name, the numbers, the line of a new
// product and the components.
std::optional<RecusaGravacao> ConfereAntes(comum::BancoDados& banco, const ProdutoTela& p) {
    // An empty name has no text: only the focus moves to the name box.
    if (p.nome.trimmed().isEmpty()) return RecusaGravacao{Situacao::Recusado, CampoProduto::Nome, {}, 0, {}};
    // The name is stored as typed, so blanks at its ends count towards the 32. The unit below is
    // trimmed before it is stored and is measured trimmed.
    if (p.nome.size() > LarguraNome)
        return RecusaGravacao{Situacao::Recusado, CampoProduto::Nome,
                              QStringLiteral("O nome pode ter no máximo 32 caracteres."),
                              comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Nome muito longo")};
    if (p.unidade.trimmed().size() > LarguraUnidade)
        return RecusaGravacao{Situacao::Recusado, CampoProduto::Unidade,
                              QStringLiteral("O nome da unidade pode ter no máximo 15 caracteres."),
                              comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Unidade muito longa")};
    // The isfinite test is needed besides the limit, since NaN compares false with everything and
    // would pass the second condition.
    for (double v : {p.volume, p.peso, p.minimo, p.estoque})
        if (!std::isfinite(v) || std::fabs(v) > 1e300)
            return RecusaGravacao{Situacao::Recusado, CampoProduto::Nenhum,
                                  QStringLiteral("Um campo extrapolou o valor máximo permitido."),
                                  comum::vb::OKOnly | comum::vb::Information,
                                  QStringLiteral("Valor do Campo muito alto")};
    if (!DentroDosLimites(p.precos))
        return RecusaGravacao{Situacao::Recusado, CampoProduto::Precos,
                              QStringLiteral("Um campo extrapolou o valor máximo permitido."),
                              comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Valor do Campo muito alto")};
    // Only a new product needs its line looked up, as an alteration does not write CodigoLinha.
    if (p.codigo == 0 && LinhaDoProduto(banco, p.linha, p.tipo) == 0) return LinhaNaoEncontrada();
    if (p.composto) {
        try {
            // Called for its exceptions alone, which become an ordinary return value here. The
            // flag it returns is worked out again in the transaction, from the components as
            // stored at that moment.
            ConfereComponentes(banco, p.codigo, LinhasGravadas(p.composicao));
        } catch (const RecusaGravacao& r) {
            return r;
        }
    }
    return std::nullopt;
}

// Starts from a fresh result, so nothing gathered before the refusal, such as a new unit's name,
// reaches the caller as if it had been saved.
GravacaoProduto Recusou(const RecusaGravacao& r) {
    GravacaoProduto g;
    g.situacao = r.situacao;
    g.foco = r.foco;
    g.texto = r.texto;
    g.titulo = r.titulo;
    g.estilo = r.estilo;
    return g;
}

void Mostra(const RecusaGravacao& r) {
    if (!r.texto.isEmpty()) comum::MsgBox(r.texto, r.estilo, r.titulo);
}

// Even positions are amounts and go through Moeda to the stored form; odd positions are the loss,
// profit and tax rates and stay plain numbers. The order is that of the seven columns from
// PrecoCustoSemPerda to PrecoVendaComImposto in both the INSERT and the UPDATE.
QVariantList Precos(const ValoresPreco& v) {
    return {comum::Moeda::deDouble(v[0]).paraBanco(), v[1], comum::Moeda::deDouble(v[2]).paraBanco(), v[3],
            comum::Moeda::deDouble(v[4]).paraBanco(), v[5], comum::Moeda::deDouble(v[6]).paraBanco()};
}

} // namespace

// Fisico, Reservado, Disponivel and SemDono are not in this list, in keeping with the alteration,
// which takes the stock from the stored row and not from the screen.
const comum::FormaDocumento& FormaProduto() {
    static const comum::FormaDocumento forma{
        QStringLiteral("Produtos"),
        QStringLiteral("CodigoProduto"),
        {QStringLiteral("Composicao")},
        QStringLiteral("CodigoProduto, CodigoLinha, NomeProduto, Unidade, Composto, Combinado, Essencial, Volume, "
                       "Peso, CodigoTraco, Perda, Minimo, PrecoCustoSemPerda, PrecoCustoComPerda, "
                       "PrecoRezovEemImposto, PrecoVendaComImposto, Lucro, Imposto, DataDuvavoza, DataPrecoCusto, "
                       "DataPrecoVenda")
            .split(QStringLiteral(", "))};
    return forma;
}

// Does nothing for the other situations, so a caller can pass any result without testing it first.
void AvisaSeMudou(Situacao s) {
    if (s == Situacao::Alterado) comum::AvisaDocumentoAlterado(QStringLiteral("registro"));
    if (s == Situacao::Excluido) comum::AvisaDocumentoExcluido(QStringLiteral("registro"));
}

bool ComposicaoMudou(const Composicao& atual, const Composicao& original) {
    // Entry 0 is not counted, so an empty list and one holding only entry 0 both mean no
    // components. The test for empty also stops the unsigned subtraction from wrapping.
    const size_t na = atual.empty() ? 0 : atual.size() - 1;
    const size_t no = original.empty() ? 0 : original.size() - 1;
    if (na != no) return true;
    for (size_t i = 1; i <= na; ++i)
        if (!(atual[i] == original[i])) return true;
    return false;
}

void MostraErroEmRede(int numero, const QString& descricao) {
    comum::MsgBox(QStringLiteral("Erro Número: %1\r%2").arg(numero).arg(descricao),
                  comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Erro em Rede"));
}

// The order matters: the stored record is verified first, then composition, unit and mix are
// settled, and the product row is written before its composition because a new product gets its
// code only then. The two flags are the user's answers; without them a needed deletion or new unit
// is refused.
GravacaoProduto GravaProduto(comum::BancoDados& banco, const ProdutoTela& p, bool apagaComposicao,
                             bool cadastraUnidade) {
    GravacaoProduto g;
    try {
        comum::Transacao t(banco);
        const bool novo = p.codigo == 0;
        qint64 linha = 0;
        if (novo) {
            linha = LinhaDoProduto(banco, p.linha, p.tipo);
            // The line was there in the early check but may have been deleted or renamed since.
            if (linha == 0) throw LinhaNaoEncontrada();
        } else if (const comum::Conferencia c = comum::ConfereDocumento(banco, FormaProduto(), p.codigo, p.impressao);
                   c != comum::Conferencia::Igual) {
            // The record on screen is no longer the stored one: writing it would undo the other PC's save.
            throw RecusaGravacao{c == comum::Conferencia::Excluido ? Situacao::Excluido : Situacao::Alterado,
                                 CampoProduto::Nenhum,
                                 {},
                                 0,
                                 {}};
        }

        // The composition: what to delete and what to write.
        const bool apaga = !novo && p.compostoAntigo && !p.composto;
        // Reached when the caller has not obtained a yes for the deletion; nothing has been
        // written yet.
        if (apaga && !apagaComposicao) throw RecusaGravacao{Situacao::Cancelado, CampoProduto::Nenhum, {}, 0, {}};
        bool reescreve = false;
        // A composition that was already stored and has not been touched is left alone. itens is
        // then empty, and the combinado worked out from it says nothing about the product.
        if (p.composto) reescreve = novo || !p.compostoAntigo || ComposicaoMudou(p.composicao, p.original);
        const std::vector<ItemComposicao> itens =
            reescreve ? LinhasGravadas(p.composicao) : std::vector<ItemComposicao>{};
        const bool combinado = ConfereComponentes(banco, p.codigo, itens);

        // The unit, trimmed before the lookup so "kg " finds "kg".
        QVariant unidade;
        const QString nomeUnidade = p.unidade.trimmed();
        if (!nomeUnidade.isEmpty()) {
            qint64 codigo = CodigoUnidade(banco, nomeUnidade);
            if (codigo == 0) {
                // The new unit is inserted in this same transaction, so a later failure leaves no
                // unit behind without its product.
                if (!cadastraUnidade) throw RecusaGravacao{Situacao::Recusado, CampoProduto::Unidade, {}, 0, {}};
                banco.executa(QStringLiteral("INSERT INTO Unidades (NomeUnidade) VALUES (?)"), {nomeUnidade});
                codigo = banco.ultimoCodigo();
                g.unidadeNova = nomeUnidade;
            }
            unidade = codigo;
        }

        // Three outcomes: 0 when the composition is deleted, the code when the mix is found, and
        // otherwise an invalid value. That last one stores NULL for a new product but leaves the
        // column out of an UPDATE, so the stored mix stays. An empty unit works the same way.
        QVariant traco;
        if (apaga) {
            traco = 0;
        } else if (const auto v = tracos::TracoEmUsoPorNome(banco, p.traco.trimmed())) {
            traco = v->CodigoTraco;
            g.codigoTraco = v->CodigoTraco;
        }

        // Only a composite product keeps a volume; for any other the typed one is replaced by 0.
        const double volume = p.composto ? p.volume : 0;
        // An empty date box stays empty: no date is stored that the clerk did not type.
        const QDate dataPrecos = p.dataPrecos;
        const QVariantList precos = Precos(p.precos);
        if (novo) {
            // Nothing is reserved for a new product, so an opening stock of 50 gives Fisico 50,
            // Reservado 0 and Disponivel 50. The registration date is today here, while an
            // alteration writes the one on screen.
            banco.executa(
                QStringLiteral(
                    "INSERT INTO Produtos (CodigoLinha, NomeProduto, Unidade, Composto, Combinado, Essencial, "
                    "Volume, Peso, CodigoTraco, Fisico, Reservado, Disponivel, SemDono, Minimo, "
                    "PrecoCustoSemPerda, Perda, PrecoCustoComPerda, Lucro, PrecoRezovEemImposto, Imposto, "
                    "PrecoVendaComImposto, DataDuvavoza, DataPrecoCusto, DataPrecoVenda, Atualizado, Marca) "
                    "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                QVariantList{linha, p.nome, unidade, p.composto, combinado, volume, p.peso, traco, p.estoque, p.estoque,
                             SemDonoPelaRegra(p.composto, p.estoque), p.minimo} +
                    precos +
                    QVariantList{comum::DataParaBanco(comum::Hoje()), comum::DataParaBanco(dataPrecos),
                                 comum::DataParaBanco(dataPrecos)});
            g.codigo = banco.ultimoCodigo();
        } else {
            // Names and values are two parallel lists: whatever is added to one must be added to
            // the other at the same position, or values would land in the wrong columns.
            QStringList colunas{QStringLiteral("NomeProduto"),   QStringLiteral("Composto"),
                                QStringLiteral("Volume"),        QStringLiteral("Peso"),
                                QStringLiteral("Minimo"),        QStringLiteral("PrecoCustoSemPerda"),
                                QStringLiteral("Perda"),         QStringLiteral("PrecoCustoComPerda"),
                                QStringLiteral("Lucro"),         QStringLiteral("PrecoRezovEemImposto"),
                                QStringLiteral("Imposto"),       QStringLiteral("PrecoVendaComImposto"),
                                QStringLiteral("DataDuvavoza"),  QStringLiteral("DataPrecoCusto"),
                                QStringLiteral("DataPrecoVenda")};
            QVariantList valores = QVariantList{p.nome, p.composto, volume, p.peso, p.minimo} + precos +
                                   QVariantList{comum::DataParaBanco(p.dataCadastro),
                                                comum::DataParaBanco(dataPrecos), comum::DataParaBanco(dataPrecos)};
            if (unidade.isValid()) {
                colunas << QStringLiteral("Unidade");
                valores << unidade;
            }
            if (traco.isValid()) {
                colunas << QStringLiteral("CodigoTraco");
                valores << traco;
            }
            // An untouched composition keeps the stored flag.
            if (!p.composto || reescreve) {
                colunas << QStringLiteral("Combinado");
                valores << combinado;
            }
            // The join puts " = ?" after every name but the last, hence the extra one at the end.
            QString sets = colunas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
            // The physical stock box is locked while altering: the stock is the one stored, so a
            // production report or a sheet that moved it meanwhile keeps its movement. The free stock
            // follows from the stored Fisico and Reservado and the saved flag (the row's Composto is
            // the old one within this statement).
            sets += QStringLiteral(", Disponivel = IFNULL(Fisico, 0) - IFNULL(Reservado, 0), SemDono = ") +
                    SemDonoSql(QStringLiteral("?"), QStringLiteral("IFNULL(Fisico, 0) - IFNULL(Reservado, 0)")) +
                    QStringLiteral(", Atualizado = 0");
            // Appended last because their placeholders come last: the flag fills the one inside
            // the SemDono expression, the code the one in WHERE. With Fisico 40 and Reservado 15
            // stored, Disponivel becomes 25 whatever the stock box shows.
            valores << p.composto << p.codigo;
            banco.executa(QStringLiteral("UPDATE Produtos SET %1 WHERE CodigoProduto = ?").arg(sets), valores);
            g.codigo = p.codigo;
        }

        // The old rows go before the new ones are inserted, otherwise a rewritten composition
        // would hold both. A new product has no rows to delete.
        if (apaga || (reescreve && !novo))
            banco.executa(QStringLiteral("DELETE FROM Composicao WHERE CodigoProduto = ?"), {g.codigo});
        for (const ItemComposicao& it : itens)
            banco.executa(
                QStringLiteral("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)"),
                {g.codigo, it.ProdComponente, it.Quantidade});
        t.confirma();
        g.situacao = Situacao::Gravado;
        g.composicaoApagada = apaga;
        return g;
    } catch (const RecusaGravacao& r) {
        // By now the transaction object has been destroyed unconfirmed, which undoes the writes
        // made before the refusal. A database error is not caught here.
        return Recusou(r);
    }
}

// Both questions are asked before GravaProduto starts, so no transaction waits on a dialog. The
// answers are passed on as flags, and the write checks again whether they are needed.
GravacaoProduto GravandoProduto(comum::BancoDados& banco, const ProdutoTela& p) {
    try {
        if (const auto r = ConfereAntes(banco, p)) {
            Mostra(*r);
            return Recusou(*r);
        }
        bool apaga = false;
        if (p.codigo != 0 && p.compostoAntigo && !p.composto) {
            // No is the default button, so pressing Enter by habit does not delete the
            // composition.
            apaga = comum::MsgBox(QStringLiteral("Este produto é composto!\rQuer mesmo apagar a composição?"),
                                  comum::vb::YesNo | comum::vb::DefaultButton2,
                                  QStringLiteral("Cuidado")) == comum::vb::Yes;
            if (!apaga) {
                GravacaoProduto g;
                g.situacao = Situacao::Cancelado;
                return g;
            }
        }
        // A unit not stored is added only when the user says so now, whatever was answered before.
        bool cadastra = false;
        if (!p.unidade.trimmed().isEmpty() && CodigoUnidade(banco, p.unidade) == 0) {
            cadastra = PerguntaCadastrarUnidade(p.unidade.trimmed());
            // Declining ends the save before anything is written and sends the focus back to the
            // unit box without a further message.
            if (!cadastra) {
                GravacaoProduto g;
                g.foco = CampoProduto::Unidade;
                return g;
            }
        }
        GravacaoProduto g = GravaProduto(banco, p, apaga, cadastra);
        // A refusal without text shows nothing here; a record changed or deleted meanwhile gets
        // its message from AvisaSeMudou on the next line, so no case is announced twice.
        if (g.situacao != Situacao::Gravado && !g.texto.isEmpty()) comum::MsgBox(g.texto, g.estilo, g.titulo);
        AvisaSeMudou(g.situacao);
        return g;
    } catch (const comum::ErroBanco& e) {
        // The exception left the transaction unconfirmed, so nothing of this save is stored when
        // the message appears.
        MostraErroEmRede(e.numero(), e.descricao());
        GravacaoProduto g;
        return g;
    }
}

} // namespace produtos
