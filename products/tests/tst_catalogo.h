#pragma once
// The products window in products or lines mode with the catalog's helpers: a new record typed
// into the fields, a component typed into the entry, composite products written as rows.
#include "core/Cursor.h"
#include "tst_produtela_janela.h"
#include "ui/CaixaEntrada.h"
#include "ui/Catalogo.h"
#include "ui/ListaLinhas.h"
#include <QCheckBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace teste {

inline produtos::Catalogo& Cat(const JanelaProdutos& j) {
    return *j.janela->catalogo();
}

// Products mode, or lines mode, through the window's own tools.
inline void ModoProdutos(JanelaProdutos& j) {
    if (j.janela->Pasta()->isHidden()) j.clica(QStringLiteral("ID_DuvavozadeProdutos"));
    QVERIFY(!j.janela->Pasta()->isHidden());
}
inline void ModoLinhas(JanelaProdutos& j) {
    if (j.janela->Linhas()->isHidden()) j.clica(QStringLiteral("ID_DuvavozadeLinhas"));
    QVERIFY(!j.janela->Linhas()->isHidden());
}

// ID_Incluir in products mode, then kind, line, name and unit as typed.
inline void NovoProduto(JanelaProdutos& j, const QString& tipo, const QString& linha, const QString& nome,
                        const QString& unidade = QStringLiteral("unid")) {
    ModoProdutos(j);
    QVERIFY(j.clica(QStringLiteral("ID_Incluir")));
    produtos::Produtela& w = *j.janela;
    w.ComboT()->DefineTexto(tipo);
    w.ComboL()->DefineTexto(linha);
    w.ComboP()->DefineTexto(nome);
    w.ComboU()->DefineTexto(unidade);
    w.Text(2)->DefineTexto(unidade);
}

// "Inserir" (or "Alterar" on the row), the four fields, "Gravar".
inline void Componente(JanelaProdutos& j, const QString& tipo, const QString& linha, const QString& nome,
                       const QString& qde, int alterarLinha = -1) {
    produtos::Produtela& w = *j.janela;
    if (alterarLinha < 0) {
        Cat(j).BotaoComp_Click(0);
    } else {
        w.Lista()->DefineListIndex(alterarLinha);
        Cat(j).BotaoComp_Click(1);
    }
    QCOMPARE(w.BotaoComp(0)->text(), QStringLiteral("Gravar"));
    w.ComboC(0)->DefineTexto(tipo);
    w.ComboC(1)->DefineTexto(linha);
    w.ComboC(2)->DefineTexto(nome);
    w.Qde()->DefineTexto(qde);
    Cat(j).BotaoComp_Click(0);
}

// A stored composite: its components with their quantities.
inline void Composicao(comum::BancoDados& b, qint64 produto, const QList<QPair<qint64, double>>& componentes) {
    b.executa(QStringLiteral("UPDATE Produtos SET Composto = -1 WHERE CodigoProduto = ?"), {produto});
    for (const auto& c : componentes)
        b.executa(QStringLiteral("INSERT INTO Composicao (CodigoProduto, ProdComponente, Quantidade) VALUES (?, ?, ?)"),
                  {produto, c.first, c.second});
}

// The stored rows of a product: "component quantity" in stored order.
inline QStringList Linhas(comum::BancoDados& b, qint64 produto) {
    QStringList r;
    QSqlQuery q = b.consulta(
        QStringLiteral("SELECT ProdComponente, Quantidade FROM Composicao WHERE CodigoProduto = ? ORDER BY rowid"),
        {produto});
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(' ') + QString::number(q.value(1).toDouble());
    return r;
}

} // namespace teste
