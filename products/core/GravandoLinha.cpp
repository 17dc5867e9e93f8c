/*
 * Saves an altered or new line and creates lines from the dialog's data. Each job has two layers:
 * GravandoLinha and CriandoLinha check, ask and show messages, while GravaLinha and CriaLinha
 * write silently in one transaction. The name is looked up before the write, to tell the user
 * early, and again inside the transaction, because another PC may have saved in between. Every
 * path that returns before the transaction is confirmed leaves the tables as they were. Database
 * errors travel up as exceptions and are shown only by the outer layer.
 */
#include "GravandoLinha.h"
#include "Precos.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <cmath>
#include <optional>

namespace produtos {

namespace {

constexpr int LarguraNome = 32;

struct Aviso {
    QString texto;
    QString titulo;
};

const Aviso NomeEmBranco{QStringLiteral("O nome da Linha não pode ficar em branco!"),
                         QStringLiteral("Falta Nome da Linha")};
const Aviso NomeLongo{QStringLiteral("O nome da Linha pode ter no máximo 32 caracteres."),
                      QStringLiteral("Nome muito longo")};
const Aviso LinhaExistente{QStringLiteral("Já existe esta Linha de Produtos!"),
                           QStringLiteral("Linha de Produtos Existente")};

// Only the exact word, blanks around it aside, means an input; any other text, an empty one
// included, is treated as a product line.
bool EhInsumo(const QString& tipo) {
    return tipo.trimmed() == QLatin1String("Insumo");
}

// A line of that name and kind other than `codigo`.
bool ExisteDoTipo(comum::BancoDados& banco, const QString& nome, bool insumo, qint64 codigo = 0) {
    // A stored Insumo of NULL counts as 0, so such a line clashes with product lines only. With
    // codigo left at 0, as for a new line, the exclusion matches no line with a code above 0.
    return banco
               .valor(
                   insumo
                       ? QStringLiteral(
                             "SELECT COUNT(*) FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR AND CodigoLinha <> ? "
                             "AND IFNULL(Insumo, 0) <> 0")
                       : QStringLiteral(
                             "SELECT COUNT(*) FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR AND CodigoLinha <> ? "
                             "AND IFNULL(Insumo, 0) = 0"),
                   {nome.trimmed(), codigo})
               .toInt() > 0;
}

// The first failing rule decides, and the database is asked only when the name itself is
// acceptable. No value means the name is free.
std::optional<Aviso> ConfereNome(comum::BancoDados& banco, const QString& nome, bool insumo, qint64 codigo = 0) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return NomeEmBranco;
    if (n.size() > LarguraNome) return NomeLongo;
    if (ExisteDoTipo(banco, n, insumo, codigo)) return LinhaExistente;
    return std::nullopt;
}

// The line that bears the name, of either kind, leaving the line itself out: a change of letter
// case alone is no clash.
qint64 LinhaComNome(comum::BancoDados& banco, const QString& nome, qint64 codigo) {
    // When several lines bear the name, the lowest code is returned. The callers test the result
    // as a condition, so 0 stands for no clash.
    return banco
        .valor(
            QStringLiteral("SELECT CodigoLinha FROM Linhas WHERE TRIM(NomeLinha) = ? COLLATE PTBR AND CodigoLinha <> ? "
                           "ORDER BY CodigoLinha LIMIT 1"),
            {nome.trimmed(), codigo})
        .toLongLong();
}

void MostraAviso(const Aviso& a) {
    comum::MsgBox(a.texto, comum::vb::OKOnly | comum::vb::Information, a.titulo);
}

// segundaLinha continues the sentence after the line break, so it has to start with the word that
// follows "desta". Any answer other than Yes leaves the products as they are.
bool Oferece(const QString& segundaLinha, const QString& titulo) {
    return comum::MsgBox(QStringLiteral("Quer atualizar todos os itens desta\r") + segundaLinha,
                         comum::vb::YesNo | comum::vb::Question, titulo) == comum::vb::Yes;
}

// The fixed input lines keep their names: the mixes find their materials by these lines.
bool LinhaFixa(qint64 codigo) {
    // Codes 1 to 5 are fixed. The lower bound keeps 0, the code of a line not saved yet, out of
    // the rule.
    return codigo > 0 && codigo < 6;
}

// Shows the message and builds the result in one step, so a check can return it directly. The
// codes stay 0; a caller that knows the clashing line fills codigoExistente afterwards.
GravacaoLinha Recusa(Situacao s, CampoLinha foco, const QString& texto = {}, const QString& titulo = {}) {
    GravacaoLinha g;
    g.situacao = s;
    g.foco = foco;
    if (!texto.isEmpty()) comum::MsgBox(texto, comum::vb::OKOnly | comum::vb::Information, titulo);
    return g;
}

} // namespace

double TaxaDoTexto(const QString& texto, bool* ok) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return 0;
    }
    bool lido = false;
    const double v = comum::NumeroBR(t, &lido);
    // Infinity and NaN are turned down along with unreadable text. Both give 0, so a caller that
    // must tell a bad rate from an empty box has to pass ok.
    const bool bom = lido && std::isfinite(v);
    if (ok) *ok = bom;
    return bom ? v : 0;
}

// Built once, on the first call. The fingerprint in LinhaTela::impressao must be taken with this
// same form, or ConfereDocumento would compare different columns and report a change nobody made.
const comum::FormaDocumento& FormaLinha() {
    static const comum::FormaDocumento forma{
        QStringLiteral("Linhas"),
        QStringLiteral("CodigoLinha"),
        {},
        QStringLiteral("CodigoLinha, NomeLinha, Insumo, LucroRef, Imposto, Perda, DataCriacao")
            .split(QStringLiteral(", "))};
    return forma;
}

// The caller must have checked the name for emptiness and length and the rates for being numbers
// within the limit. These are not checked again here, and a text that is no number would be stored
// as 0.
GravacaoLinha GravaLinha(comum::BancoDados& banco, const LinhaTela& l, bool atualizaPerda, bool atualizaLucro,
                         bool atualizaImposto) {
    GravacaoLinha g;
    const bool insumo = EhInsumo(l.tipo);
    QString nome = l.nome.trimmed();
    comum::Transacao t(banco);
    // A new line clashes only within its own kind, while a rename below clashes with either kind.
    // So a product line "Areia" can be created beside an input line "Areia", but another line
    // cannot be renamed to it.
    if (l.codigo == 0) {
        if (ExisteDoTipo(banco, nome, insumo)) {
            g.foco = CampoLinha::Nome;
            // The result still has its initial Recusado and code 0, which is how the caller
            // recognises this clash.
            return g;
        }
    } else {
        // This comes before any write: a line that was deleted or altered since it was shown must
        // not be overwritten with the older values on screen.
        if (const comum::Conferencia c = comum::ConfereDocumento(banco, FormaLinha(), l.codigo, l.impressao);
            c != comum::Conferencia::Igual) {
            g.situacao = c == comum::Conferencia::Excluido ? Situacao::Excluido : Situacao::Alterado;
            return g;
        }
        const QVariant atual =
            banco.valor(QStringLiteral("SELECT NomeLinha FROM Linhas WHERE CodigoLinha = ?"), {l.codigo});
        // For a fixed line the typed name is dropped in favour of the stored one, while its rates
        // and date are still saved.
        if (LinhaFixa(l.codigo)) nome = atual.toString();
        if (nome != l.nomeAnterior.trimmed()) {
            if (const qint64 outra = LinhaComNome(banco, nome, l.codigo)) {
                g.situacao = Situacao::Cancelado;
                g.codigoExistente = outra;
                return g;
            }
        }
        // Each push is one statement over the line's products; the line's own rates follow below.
        if (atualizaPerda) Atualiza_Perda(banco, l.codigo, TaxaDoTexto(l.perda));
        if (atualizaLucro) Atualiza_Lucro(banco, l.codigo, TaxaDoTexto(l.lucroRef));
        // The pushes share the transaction with the row, so products and line cannot end up with
        // different rates if a later statement fails.
        if (atualizaImposto) Atualiza_Imposto(banco, l.codigo, TaxaDoTexto(l.imposto));
    }
    // The order follows the column list of both statements below. The UPDATE appends the code for
    // its WHERE, so a new column has to be added in the same place in all three.
    const QVariantList valores{nome,
                               insumo,
                               TaxaDoTexto(l.lucroRef),
                               TaxaDoTexto(l.imposto),
                               TaxaDoTexto(l.perda),
                               comum::DataParaBanco(l.dataCriacao.isValid() ? l.dataCriacao : comum::Hoje())};
    if (l.codigo == 0) {
        banco.executa(QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda, DataCriacao, "
                                     "Atualizado, Marca) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                      valores);
        // Read before any other insert on this connection, since a later one would replace the
        // last code.
        g.codigo = banco.ultimoCodigo();
    } else {
        // By code: a line of the other kind that bears the old name keeps it.
        banco.executa(QStringLiteral("UPDATE Linhas SET NomeLinha = ?, Insumo = ?, LucroRef = ?, Imposto = ?, "
                                     "Perda = ?, DataCriacao = ? WHERE CodigoLinha = ?"),
                      valores + QVariantList{l.codigo});
        g.codigo = l.codigo;
    }
    // The transaction takes effect here. Gravado is set only afterwards, so an error while
    // confirming cannot be reported as saved.
    t.confirma();
    g.situacao = Situacao::Gravado;
    return g;
}

// Runs in three stages: checks that need no answer, then the questions, then the write. The
// questions come before GravaLinha opens its transaction, so none stays open while a dialog waits
// for the user.
GravacaoLinha GravandoLinha(comum::BancoDados& banco, const LinhaTela& l) {
    try {
        const QString nome = l.nome.trimmed();
        const bool insumo = EhInsumo(l.tipo);
        if (nome.isEmpty())
            return Recusa(Situacao::Recusado, CampoLinha::Nome, NomeEmBranco.texto, NomeEmBranco.titulo);
        if (nome.size() > LarguraNome)
            return Recusa(Situacao::Recusado, CampoLinha::Nome, NomeLongo.texto, NomeLongo.titulo);
        // Each box is paired with its field so that the first bad rate, in this order, receives
        // the focus.
        const std::pair<const QString*, CampoLinha> taxas[] = {
            {&l.lucroRef, CampoLinha::LucroRef}, {&l.imposto, CampoLinha::Imposto}, {&l.perda, CampoLinha::Perda}};
        for (const auto& [texto, campo] : taxas) {
            bool ok = false;
            const double v = TaxaDoTexto(*texto, &ok);
            if (!ok || std::fabs(v) > LimiteTaxa)
                return Recusa(Situacao::Recusado, campo,
                              QStringLiteral("A taxa deve ser um número entre -9999 e 9999."),
                              QStringLiteral("Valor inválido"));
        }
        // For a new line these stay false, as it has no products to push a rate onto.
        bool perda = false, lucro = false, imposto = false;
        if (l.codigo == 0) {
            if (ExisteDoTipo(banco, nome, insumo))
                return Recusa(Situacao::Recusado, CampoLinha::Nome, LinhaExistente.texto, LinhaExistente.titulo);
        } else {
            // A fixed line skips the clash test because its typed name will not be stored.
            // Changing "Areia" to "areia" does run the lookup, but the line's own code is left out
            // of it.
            if (!LinhaFixa(l.codigo) && nome != l.nomeAnterior.trimmed()) {
                if (const qint64 outra = LinhaComNome(banco, nome, l.codigo)) {
                    GravacaoLinha g =
                        Recusa(Situacao::Cancelado, CampoLinha::Nenhum, QStringLiteral("Existe linha com este nome"),
                               QStringLiteral("Nome de Linha já existente"));
                    g.codigoExistente = outra;
                    return g;
                }
            }
            // Offered in this order, each on its own, when its box changed.
            if (l.perda != l.perdaAntiga)
                perda = Oferece(QStringLiteral("linha, com a nova Taxa de Perda?"),
                                QStringLiteral("Atualizar Taxa de Perda desta Linha?"));
            // The boxes are compared as text, so 10 retyped as 10,0 brings the question even
            // though the rate is the same.
            if (l.lucroRef != l.lucroRefAntigo)
                lucro = Oferece(QStringLiteral("linha, com a nova Taxa do BDI?"),
                                QStringLiteral("Atualizar Taxa de BDI desta Linha?"));
            if (l.imposto != l.impostoAntigo)
                imposto = Oferece(QStringLiteral("linha, com o nova Taxa do Imposto?"),
                                  QStringLiteral("Atualizar Taxa de Imposto desta Linha?"));
        }
        GravacaoLinha g = GravaLinha(banco, l, perda, lucro, imposto);
        // The write may still refuse what passed above, as its checks see the tables at that
        // moment. It stays silent, so the message is chosen here from the situation; Recusado can
        // only be the name clash of a new line.
        switch (g.situacao) {
        case Situacao::Excluido:
        case Situacao::Alterado:
            AvisaSeMudou(g.situacao);
            break;
        case Situacao::Cancelado:
            MostraAviso({QStringLiteral("Existe linha com este nome"), QStringLiteral("Nome de Linha já existente")});
            break;
        case Situacao::Recusado:
            MostraAviso(LinhaExistente);
            break;
        case Situacao::Gravado:
            break;
        }
        return g;
    } catch (const comum::ErroBanco& e) {
        MostraErroEmRede(e.numero(), e.descricao());
        // The transaction was left unconfirmed by the exception, so the default result, Recusado
        // with code 0, matches what is stored.
        return GravacaoLinha{};
    }
}

bool PodeCriarLinha(comum::BancoDados& banco, const QString& nome, bool insumo) {
    if (const auto a = ConfereNome(banco, nome, insumo)) {
        MostraAviso(*a);
        return false;
    }
    return true;
}

// Returns 0 without saying which rule failed; CriandoLinha runs the check again to show the
// reason. The rates are stored as given, without a range check.
qint64 CriaLinha(comum::BancoDados& banco, const NovaLinhaDados& d) {
    comum::Transacao t(banco);
    if (ConfereNome(banco, d.nome, d.insumo)) return 0;
    banco.executa(QStringLiteral("INSERT INTO Linhas (NomeLinha, Insumo, LucroRef, Imposto, Perda, DataCriacao, "
                                 "Atualizado, Marca) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                  {d.nome.trimmed(), d.insumo, d.lucroRef, d.imposto, d.perda,
                   comum::DataParaBanco(d.dataCriacao.isValid() ? d.dataCriacao : comum::Hoje())});
    const qint64 codigo = banco.ultimoCodigo();
    t.confirma();
    return codigo;
}

// The first check shows its own message, so a refusal there returns at once.
qint64 CriandoLinha(comum::BancoDados& banco, const NovaLinhaDados& d) {
    try {
        if (!PodeCriarLinha(banco, d.nome, d.insumo)) return 0;
        const qint64 codigo = CriaLinha(banco, d);
        // Another PC created the name between the check and the write.
        if (codigo == 0) PodeCriarLinha(banco, d.nome, d.insumo);
        return codigo;
    } catch (const comum::ErroBanco& e) {
        MostraErroEmRede(e.numero(), e.descricao());
        return 0;
    }
}

} // namespace produtos
