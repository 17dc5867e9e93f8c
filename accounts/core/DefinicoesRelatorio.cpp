/*
 * Builds the chart of accounts as a tree with three-state marks, and loads, saves, deletes and
 * walks the report definitions made on it. ColocaConta fills the tree from the level tables,
 * ContasLer puts stored marks on it, AlternandoMarca changes them, ContasSalvar writes them back
 * as rows, and PercorreArvore turns them into the list of chosen accounts. They share one key, an
 * account's code followed by a two-character label, and the later steps cut that label off the end
 * again. ContasLer needs a filled tree, since it marks just the nodes it finds there.
 */
#include "DefinicoesRelatorio.h"
#include "PlanoContas.h"
#include "core/BancoDados.h"
#include "core/Procura.h"
#include "core/Transacao.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace contas {

namespace {

// The label must stay two characters long, because other code takes it off a key with right(2) and
// the level digit with right(1). Level 10 would give "N10" and break both.
QString Etiqueta(int nivel) {
    return QStringLiteral("N") + QString::number(nivel);
}

QString ChaveDaConta(qint64 codigo, int nivel) {
    return QString::number(codigo) + Etiqueta(nivel);
}

RecusaRelatorio Recusa(const QString& texto, const QString& titulo) {
    return {texto, titulo};
}

} // namespace

QString ChaveImagem(Marca marca) {
    switch (marca) {
    case Marca::Alguns:
        return QStringLiteral("Alguns");
    case Marca::Todos:
        return QStringLiteral("Todos");
    case Marca::Nenhum:
        break;
    }
    return QStringLiteral("Nenhum");
}

// The root has to be the first node added, since Raiz is position 0. Its parent -1 ends the climb
// in MarcandoPais, and "NI" is two characters long like the level labels.
ArvoreRelatorio::ArvoreRelatorio() {
    adiciona(-1, QStringLiteral("NI"), QStringLiteral("Despesas e Receitas"), -1, 0);
}

// Nodes refer to each other by position in nos_, not by pointer, so growth of the vector breaks no
// link. The parent must already be in the tree; a repeated key would point the index at the newer
// node.
int ArvoreRelatorio::adiciona(int pai, const QString& chave, const QString& texto, int nivel, qint64 codigo) {
    NoRelatorio n;
    n.Chave = chave;
    n.Texto = texto;
    n.Nivel = nivel;
    n.Codigo = codigo;
    n.Pai = pai;
    const int i = int(nos_.size());
    nos_.push_back(n);
    indice_.insert(chave, i);
    if (pai >= 0) nos_[std::size_t(pai)].Filhos.append(i);
    return i;
}

void ArvoreRelatorio::AlternandoMarca(int i) {
    NoRelatorio& n = nos_.at(std::size_t(i));
    n.marca = n.marca == Marca::Todos ? Marca::Nenhum : Marca::Todos;
    MarcandoFilhos(i);
    MarcandoPais(i);
}

void ArvoreRelatorio::MarcandoFilhos(int i) {
    // Alguns cannot be handed down, as it says that the children differ; called on such a node,
    // this clears its whole subtree.
    const Marca m = marca(i) == Marca::Todos ? Marca::Todos : Marca::Nenhum;
    for (int f : no(i).Filhos) {
        nos_[std::size_t(f)].marca = m;
        MarcandoFilhos(f);
    }
}

void ArvoreRelatorio::MarcandoPais(int i) {
    const int pai = no(i).Pai;
    if (pai < 0) return;
    bool todos = false, nenhum = false, alguns = false;
    for (int irmao : no(pai).Filhos) {
        const Marca m = marca(irmao);
        if (m == Marca::Alguns) {
            alguns = true;
            break;
        }
        (m == Marca::Todos ? todos : nenhum) = true;
    }
    nos_[std::size_t(pai)].marca = alguns || (todos && nenhum) ? Marca::Alguns : todos ? Marca::Todos : Marca::Nenhum;
    MarcandoPais(pai);
}

ArvoreRelatorio ColocaConta(comum::BancoDados& banco) {
    ArvoreRelatorio a;
    struct Linha {
        qint64 codigo;
        QVariant pai;
        QString nome;
    };
    // Levels go from the top down, so that a row's parent is already indexed when acha looks for
    // it.
    for (int nivel = 0; nivel < NiveisConta; ++nivel) {
        // Table order, as the rows were added; the table names are the program's own, never typed.
        const QString sql = nivel == 0
                                ? QStringLiteral("SELECT Codigo, NULL, Nome FROM NivelCategoria0 ORDER BY Codigo")
                                : QStringLiteral("SELECT Codigo, %1, Nome FROM %2 ORDER BY Codigo")
                                      .arg(ColunaPai(nivel), TabelaNivel(nivel));
        QList<Linha> linhas;
        {
            QSqlQuery q = banco.consulta(sql);
            while (q.next())
                linhas.append({q.value(0).toLongLong(), q.value(1), q.value(2).toString()});
        }
        for (const Linha& l : linhas) {
            // A level 2 row with parent 15 looks for "15N1"; a NULL parent or an unknown key gives
            // -1.
            const int pai = nivel == 0 ? ArvoreRelatorio::Raiz
                                       : (l.pai.isNull() ? -1 : a.acha(ChaveDaConta(l.pai.toLongLong(), nivel - 1)));
            if (pai < 0) {
                a.semPai_.append({nivel, l.codigo, l.pai.toLongLong(), l.nome});
                continue;
            }
            a.adiciona(pai, ChaveDaConta(l.codigo, nivel), l.nome, nivel, l.codigo);
        }
    }
    return a;
}

ArvoreRelatorio ColocaDados(comum::BancoDados& banco) {
    // Opening the editor ends any search filter's marks on the items.
    comum::LimpaMarcasConexao(banco);
    return ColocaConta(banco);
}

void ContasLer(comum::BancoDados& banco, ArvoreRelatorio& arvore, qint64 CodigoRelatorio) {
    // The first row of each node counts, as a find-first on the report's rows did.
    QHash<QString, int> imagens;
    QSqlQuery q = banco.consulta(
        QStringLiteral(
            "SELECT Nivel, CodigoConta, Imagem FROM RelatorioItens WHERE CodigoRelatorio = ? ORDER BY rowid"),
        {CodigoRelatorio});
    while (q.next()) {
        // Trimming and upper-casing let a stored " n2" with code 15 match the key "15N2".
        const QString chave = QString::number(q.value(1).toLongLong()) + q.value(0).toString().trimmed().toUpper();
        if (!imagens.contains(chave)) imagens.insert(chave, q.value(2).toInt());
    }
    q.finish();
    for (int i = 0; i < arvore.total(); ++i) {
        const NoRelatorio& n = arvore.no(i);
        // The root has code 0 and key "NI", so its row is looked up as "0NI".
        const QString chave = QString::number(n.Codigo) + n.Chave.right(2).toUpper();
        const int imagem = imagens.value(chave, 0);
        arvore.defineMarca(i, imagem == 2 ? Marca::Alguns : imagem == 3 ? Marca::Todos : Marca::Nenhum);
    }
}

QString TextoDigiteNome() {
    return QStringLiteral("Digite o nome do relatório");
}

GravacaoRelatorio ContasSalvar(comum::BancoDados& banco, const ArvoreRelatorio& arvore, int modo, const QString& nome,
                               const QString& NomeRelatorioAtual, qint64 CodigoRelatorioAtual) {
    GravacaoRelatorio r;
    const QString titulo = QStringLiteral("Nome do Relatório");
    if ((modo == NovoRelatorio && nome == TextoDigiteNome()) || nome.trimmed().isEmpty()) {
        r.recusa = Recusa(QStringLiteral("Digite o nome deste relatório"), titulo);
        return r;
    }
    // Counted in code points, so a character that takes two UTF-16 units counts once.
    if (nome.toUcs4().size() > TamanhoNomeRelatorio) {
        r.recusa = Recusa(QStringLiteral("O nome do relatório pode ter no máximo 50 caracteres."), titulo);
        return r;
    }

    comum::Transacao t(banco);
    const bool altera = modo == AlteraRelatorio;
    if (altera && banco
                      .valor(QStringLiteral("SELECT CodigoRelatorio FROM Relatorios WHERE CodigoRelatorio = ?"),
                             {CodigoRelatorioAtual})
                      .isNull()) {
        // Writing its items would leave rows of a report nobody can see.
        r.recusa = Recusa(QStringLiteral("Este relatório foi excluído por outro usuário."),
                          QStringLiteral("Relatório excluído"));
        return r;
    }
    // The name is looked up as typed, letter case ignored; the report being altered is not
    // another report, so changing only the case of its own name goes through.
    r.nomeMudou = !altera || nome != NomeRelatorioAtual;
    if (r.nomeMudou && !banco
                            .valor(QStringLiteral("SELECT CodigoRelatorio FROM Relatorios WHERE NomeRelatorio = ? AND "
                                                  "CodigoRelatorio <> ?"),
                                   {nome, altera ? CodigoRelatorioAtual : 0})
                            .isNull()) {
        // A refusal renames nothing, so the caller must not be told to replace its list entry.
        r.nomeMudou = false;
        r.recusa = Recusa(QStringLiteral("Este nome já existe!\rMude o nome do relatório"),
                          QStringLiteral("Nome já existente"));
        return r;
    }

    if (altera) {
        r.CodigoRelatorio = CodigoRelatorioAtual;
        banco.executa(QStringLiteral("UPDATE Relatorios SET NomeRelatorio = ? WHERE CodigoRelatorio = ?"),
                      {nome, CodigoRelatorioAtual});
        // The old item rows go first: a node unmarked since then gets no new row and would
        // otherwise keep its old mark.
        banco.executa(QStringLiteral("DELETE FROM RelatorioItens WHERE CodigoRelatorio = ?"), {CodigoRelatorioAtual});
    } else {
        banco.executa(QStringLiteral("INSERT INTO Relatorios (NomeRelatorio) VALUES (?)"), {nome});
        r.CodigoRelatorio = banco.ultimoCodigo();
    }

    QSqlQuery q(banco.conexao());
    q.prepare(QStringLiteral("INSERT INTO RelatorioItens (CodigoRelatorio, Nivel, CodigoConta, Imagem) "
                             "VALUES (?, ?, ?, ?)"));
    const auto escreve = [&](int i) {
        const NoRelatorio& n = arvore.no(i);
        if (n.marca == Marca::Nenhum) return;
        q.bindValue(0, r.CodigoRelatorio);
        q.bindValue(1, n.Chave.right(2));
        q.bindValue(2, n.Codigo);
        q.bindValue(3, int(n.marca));
        // exec reports failure through its return value; the throw keeps a partly written
        // definition from reaching confirma.
        if (!q.exec()) throw comum::BancoDados::erroDe(q.lastError());
    };
    // The root, then the children of each node in the order the nodes were added.
    escreve(ArvoreRelatorio::Raiz);
    for (int i = 0; i < arvore.total(); ++i)
        for (int f : arvore.no(i).Filhos)
            escreve(f);
    q.finish();
    t.confirma();
    r.gravado = true;
    return r;
}

// The result counts the Relatorios row alone: if that row was already gone, leftover items are
// still deleted and confirmed, yet the answer is false.
bool ExcluindoRelatorio(comum::BancoDados& banco, qint64 CodigoRelatorio) {
    comum::Transacao t(banco);
    banco.executa(QStringLiteral("DELETE FROM RelatorioItens WHERE CodigoRelatorio = ?"), {CodigoRelatorio});
    const int n = banco.executa(QStringLiteral("DELETE FROM Relatorios WHERE CodigoRelatorio = ?"), {CodigoRelatorio});
    t.confirma();
    return n > 0;
}

QList<RelatorioExistente> RelatoriosExistentes(comum::BancoDados& banco) {
    QList<RelatorioExistente> r;
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT CodigoRelatorio, NomeRelatorio FROM Relatorios ORDER BY CodigoRelatorio"));
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString()});
    return r;
}

// The starting node gets no entry itself, so a walk from Raiz begins with the level 0 accounts.
// Marks loaded by ContasLer may put a marked node under a Nenhum parent; it is then left out.
void PercorreArvore(const ArvoreRelatorio& arvore, int no, QList<ContaEscolhida>& ContasEscolhidas) {
    for (int f : arvore.no(no).Filhos) {
        const NoRelatorio& c = arvore.no(f);
        if (c.marca == Marca::Nenhum) continue;
        ContasEscolhidas.append(
            {c.Texto + c.Chave.right(1) + (c.Filhos.isEmpty() ? QStringLiteral("S") : QStringLiteral("N")), c.Nivel,
             c.Codigo});
        PercorreArvore(arvore, f, ContasEscolhidas);
    }
}

} // namespace contas
