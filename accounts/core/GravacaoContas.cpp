/*
 * Saves an account typed in the chart window, as an insertion or an alteration, and supplies the
 * checks, texts and lists that the window uses around it. For an alteration, LeParaAlterar first
 * reads the name and a fingerprint of the row, which must come back in ContaNaTela for the
 * conflict check. Gravando refuses blank fields, opens the transaction and hands over to GravaItem
 * for level 4 or GravaNivel for levels 1 to 3. The two differ in their parents: GravaNivel only
 * looks them up, while GravaItem creates a missing Setor, Grupo or Conta. The outcome in Fim
 * decides whether the transaction is confirmed.
 */
#include "GravacaoContas.h"
#include "PlanoContas.h"
#include "core/BancoDados.h"
#include "core/Transacao.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <array>

namespace contas {

namespace {

// A list shorter than the level reads as an empty name, which PodeGravar then treats as a blank
// field.
QString NomeNaTela(const ContaNaTela& tela, int nivel) {
    return nivel < tela.Nomes.size() ? tela.Nomes.at(nivel) : QString();
}

Aviso EmBranco() {
    return {QStringLiteral("Não pode ter campo em branco"), QStringLiteral("Existe campo em branco")};
}

// The parent found missing at level nivel: the message of the picker below it.
Aviso PaiNaoEncontrado(int nivel) {
    static const char* const textos[] = {"Categoria não encontrada", "Depto. não encontrado", "Grupo não encontrado",
                                         "Conta não encontrada"};
    const QString texto = QString::fromUtf8(textos[qBound(0, nivel, 3)]);
    return {texto, texto};
}

Aviso Travado(int nivel, const QString& nome) {
    if (nivel == 1)
        return {QStringLiteral("Não se pode alterar o setor: ") + nome, QStringLiteral("Setor não pode ser alterado")};
    return {QStringLiteral("Não se pode alterar o grupo: ") + nome, QStringLiteral("Grupo não pode ser alterado")};
}

Aviso Vinculado() {
    return {QStringLiteral("Não se pode alterar produto ou insumo"), QStringLiteral("Não pode alterar")};
}

// Fim set to Recusado is what makes Gravando leave without confirming the transaction.
ResultadoGravacao Recusa(const Aviso& aviso) {
    ResultadoGravacao r;
    r.Fim = FimGravacao::Recusado;
    r.Mensagem = aviso;
    return r;
}

// The lock of a Setor or Grupo (an empty value is not locked), with its name; nullopt when the
// row is gone.
std::optional<std::pair<bool, QString>> TravaDe(comum::BancoDados& banco, int nivel, qint64 codigo) {
    // Only Setores and Grupos can be locked; a Conta or an Item has no such column.
    const QString trava = nivel == 1 || nivel == 2 ? QStringLiteral("COALESCE(Travado, 0) <> 0") : QStringLiteral("0");
    // For a Conta or an Item the literal 0 stands in for the lock column, so the same query works
    // and reads as not locked.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT %1, Nome FROM %2 WHERE Codigo = ?").arg(trava, TabelaNivel(nivel)), {codigo});
    if (!q.next()) return std::nullopt;
    return std::make_pair(q.value(0).toInt() != 0, q.value(1).toString());
}

bool ItemVinculado(comum::BancoDados& banco, qint64 codigo) {
    return banco
               .valor(QStringLiteral("SELECT COALESCE(CodigoProduto, 0) FROM NivelCategoria4 WHERE Codigo = ?"),
                      {codigo})
               .toLongLong() != 0;
}

// Another PC changed or deleted the account since Alterar read it: nothing is written.
std::optional<ResultadoGravacao> Conflito(comum::BancoDados& banco, const ContaNaTela& tela) {
    // The fingerprint taken by LeParaAlterar is compared with the row as it is now. Both sides
    // must use FormaNivel of the same level, or unchanged rows would appear to differ.
    const comum::Conferencia c =
        comum::ConfereDocumento(banco, FormaNivel(tela.Nivel), tela.CodigoAlterado, tela.Impressao);
    if (c == comum::Conferencia::Igual) return std::nullopt;
    ResultadoGravacao r;
    r.Fim = FimGravacao::Conflito;
    r.Conferencia = c;
    r.CodigoAchado = tela.CodigoAlterado;
    return r;
}

ResultadoGravacao GravaNivel(comum::BancoDados& banco, const ContaNaTela& tela) {
    const int nivel = tela.Nivel;
    // The parents are found from the boxes above, walking down from the Categoria; none is created.
    qint64 pai = 0;
    // Each name is looked up under the code found one step before. For a Conta, level 3, that is
    // the Categoria under 0, the Setor under the Categoria, then the Grupo under the Setor.
    for (int k = 0; k < nivel; ++k) {
        const std::optional<qint64> achado = AchaConta(banco, k, NomeNaTela(tela, k), pai);
        if (!achado) return Recusa(PaiNaoEncontrado(k));
        pai = *achado;
    }
    const QString nome = NomeNaTela(tela, nivel);
    ResultadoGravacao r;
    // Code 0 means an insertion; any other value is the row being altered.
    if (tela.CodigoAlterado == 0) {
        if (const std::optional<qint64> existe = AchaConta(banco, nivel, nome, pai)) {
            r.Fim = FimGravacao::JaExiste;
            r.CodigoAchado = *existe;
            r.Mensagem = {QStringLiteral("Este registro já existe no plano de contas."),
                          QStringLiteral("Registro já existente")};
            return r;
        }
        r.CodigoAchado = AchaOuCriaConta(banco, nivel, nome, pai);
    } else {
        // The lock is tested before the conflict, so an account locked since it was read gives the
        // lock message. A row that is gone has no lock to report and is left to Conflito.
        const auto trava = TravaDe(banco, nivel, tela.CodigoAlterado);
        if (trava && trava->first) return Recusa(Travado(nivel, trava->second));
        if (auto conflito = Conflito(banco, tela)) return *conflito;
        // The parent column is written with the name, so choosing other boxes above moves the
        // account under another parent.
        banco.executa(
            QStringLiteral("UPDATE %1 SET Nome = ?, %2 = ? WHERE Codigo = ?").arg(TabelaNivel(nivel), ColunaPai(nivel)),
            {nome, pai, tela.CodigoAlterado});
        // The altered row's own code: a sibling of the same name must not take its place.
        r.CodigoAchado = tela.CodigoAlterado;
    }
    r.Fim = FimGravacao::Gravado;
    return r;
}

ResultadoGravacao GravaItem(comum::BancoDados& banco, const ContaNaTela& tela) {
    const std::optional<qint64> categoria = AchaConta(banco, 0, NomeNaTela(tela, 0), 0);
    if (!categoria) return Recusa(PaiNaoEncontrado(0));
    // A Setor, Grupo or Conta typed in its picker is created under the one chosen above it.
    qint64 pai = *categoria;
    // The code returned for one level is the parent of the next, so a newly typed Setor also gets
    // its own Grupo and Conta beneath it.
    for (int k = 1; k <= 3; ++k)
        pai = AchaOuCriaConta(banco, k, NomeNaTela(tela, k), pai);
    const QString nome = NomeNaTela(tela, 4);
    ResultadoGravacao r;
    if (tela.CodigoAlterado == 0) {
        if (const std::optional<qint64> existe = AchaConta(banco, 4, nome, pai)) {
            r.Fim = FimGravacao::JaExiste;
            r.CodigoAchado = *existe;
            r.Mensagem = {QStringLiteral("Este item já existe."), QStringLiteral("Item existente")};
            return r;
        }
        // Never tied here: the sales program ties items, this one only protects them.
        r.CodigoAchado = AchaOuCriaConta(banco, 4, nome, pai, qint64(0));
    } else {
        const QVariant vinculo =
            banco.valor(QStringLiteral("SELECT COALESCE(CodigoProduto, 0) FROM NivelCategoria4 WHERE Codigo = ?"),
                        {tela.CodigoAlterado});
        // Parents may already have been created above; this return relies on Gravando not
        // confirming them. A null result, as for a deleted row, is left to Conflito.
        if (!vinculo.isNull() && vinculo.toLongLong() != 0) return Recusa(Vinculado());
        if (auto conflito = Conflito(banco, tela)) return *conflito;
        // Tied items were refused above, so writing 0 cannot undo a tie; it only turns a NULL into
        // 0.
        banco.executa(QStringLiteral("UPDATE NivelCategoria4 SET Nome = ?, CodigoCategoria3 = ?, CodigoProduto = 0 "
                                     "WHERE Codigo = ?"),
                      {nome, pai, tela.CodigoAlterado});
        r.CodigoAchado = tela.CodigoAlterado;
    }
    r.Fim = FimGravacao::Gravado;
    return r;
}

} // namespace

const comum::FormaDocumento& FormaNivel(int nivel) {
    static const std::array<comum::FormaDocumento, 5> formas = [] {
        std::array<comum::FormaDocumento, 5> f;
        // Level 0 has just Codigo and Nome; level 2 adds its parent column and Travado; level 4
        // its parent column and CodigoProduto. A column missing here is not named to the conflict
        // check, and one the table lacks could not be read.
        for (int n = 0; n < 5; ++n) {
            f[size_t(n)].cabecalho = TabelaNivel(n);
            f[size_t(n)].colunas = {QStringLiteral("Codigo"), QStringLiteral("Nome")};
            if (n > 0) f[size_t(n)].colunas << ColunaPai(n);
            if (n == 1 || n == 2) f[size_t(n)].colunas << QStringLiteral("Travado");
            if (n == 4) f[size_t(n)].colunas << QStringLiteral("CodigoProduto");
        }
        return f;
    }();
    return formas[size_t(qBound(0, nivel, 4))];
}

std::optional<ContaLida> LeParaAlterar(comum::BancoDados& banco, int nivel, qint64 codigo) {
    // Name and fingerprint must describe the same state of the row. An old name paired with a
    // newer fingerprint would let a save overwrite another PC's change unnoticed.
    comum::LeituraUnica leitura(banco);
    const QVariant nome =
        banco.valor(QStringLiteral("SELECT Nome FROM %1 WHERE Codigo = ?").arg(FormaNivel(nivel).cabecalho), {codigo});
    if (!nome.isValid()) return std::nullopt;
    return ContaLida{nome.toString(), comum::ImpressaoDocumento(banco, FormaNivel(nivel), codigo)};
}

// The item view needs all five names, because GravaItem may create accounts from them. The other
// levels need only their own name here; a parent that is not found is reported by GravaNivel.
// Trimming serves the test alone.
std::optional<Aviso> PodeGravar(const ContaNaTela& tela) {
    if (tela.Nivel == 4) {
        for (int k = 0; k <= 4; ++k)
            if (NomeNaTela(tela, k).trimmed().isEmpty()) return EmBranco();
        return std::nullopt;
    }
    if (NomeNaTela(tela, tela.Nivel).trimmed().isEmpty()) return EmBranco();
    return std::nullopt;
}

ResultadoGravacao Gravando(comum::BancoDados& banco, const ContaNaTela& tela) {
    if (tela.Nivel < 1 || tela.Nivel > 4) return Recusa(EmBranco());
    if (const std::optional<Aviso> branco = PodeGravar(tela)) return Recusa(*branco);
    comum::Transacao t(banco);
    ResultadoGravacao r = tela.Nivel == 4 ? GravaItem(banco, tela) : GravaNivel(banco, tela);
    // A refusal or another PC's change rolls back the parents the item view created on the way; a
    // duplicate created none,
    // since its Conta already held it.
    if (r.Fim == FimGravacao::Gravado || r.Fim == FimGravacao::JaExiste) t.confirma();
    return r;
}

std::optional<Aviso> RecusaAlteracao(comum::BancoDados& banco, int nivel, int totalRegistros,
                                     std::optional<qint64> codigoAtual) {
    // The tie is tested before the empty list. These are early answers for the window; Gravando
    // tests the tie and the lock again, as either may change while the user types.
    if (nivel == 4 && codigoAtual && ItemVinculado(banco, *codigoAtual)) return Vinculado();
    if (totalRegistros < 1 || !codigoAtual)
        return Aviso{QStringLiteral("Não tem nenhum registro"), QStringLiteral("Alterar")};
    if (nivel == 1 || nivel == 2) {
        const auto trava = TravaDe(banco, nivel, *codigoAtual);
        if (trava && trava->first) return Travado(nivel, trava->second);
    }
    return std::nullopt;
}

QString TextoAlterando() {
    return QStringLiteral("Alterando Registro");
}

QString TextoInserindo() {
    return QStringLiteral("Inserindo novo registro");
}

QString ContadorInsercao(int totalRegistros) {
    // The new record is counted in: 12 records give "Registro 13/13", and zero or a negative total
    // gives "Registro 1/1".
    const int n = qMax(0, totalRegistros) + 1;
    return QStringLiteral("Registro %1/%1").arg(n);
}

QStringList TodasAsLinhas(comum::BancoDados& banco, bool Insumo) {
    QStringList nomes;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT NomeLinha FROM Linhas WHERE Insumo = ? ORDER BY NomeLinha"), {Insumo});
    while (q.next()) {
        const QString nome = q.value(0).toString();
        if (!nome.isEmpty()) nomes << nome;
    }
    return nomes;
}

ProdutosDaLinha PreencherProdutos(comum::BancoDados& banco, bool Insumo, const QString& textoConta) {
    ProdutosDaLinha r;
    if (textoConta.trimmed().isEmpty()) return r;
    // Set before the lookup, so a line that is not found also returns Preenche true, with a
    // message and no names. Blank text returns it false, without a message.
    r.Preenche = true;
    // Only a line that has products counts, as the lines-and-products list the window reads;
    // read now, so a line or product added since the window opened is found too.
    const QVariant linha = banco.valor(
        QStringLiteral("SELECT L.CodigoLinha FROM Linhas L INNER JOIN Produtos P ON P.CodigoLinha = L.CodigoLinha "
                       "WHERE L.NomeLinha = ? AND L.Insumo = ? ORDER BY L.NomeLinha, P.NomeProduto LIMIT 1"),
        {textoConta, Insumo});
    if (linha.isNull()) {
        r.Mensagem = Aviso{QStringLiteral("Não existem Produtos ou Linha de produto errada!"),
                           QStringLiteral("Não existem produtos nesta linha")};
        return r;
    }
    // Products are read by the code found above. If two lines share the name, the one whose
    // product sorts first was taken, and the other's products are not listed.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoLinha = ? ORDER BY NomeProduto"), {linha});
    while (q.next()) {
        const QString nome = q.value(0).toString();
        if (!nome.isEmpty()) r.Nomes << nome;
    }
    return r;
}

} // namespace contas
