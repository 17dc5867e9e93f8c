#pragma once
// A loaded warehouse window on a fresh data folder, the fakes answering every message (the fake
// clock stands on 31-08-2009), and a fixture of tools, employees and lendings.
//
//   teste::JanelaAlmox j(teste::Almoxarifado);   // opens on the tools in use
//   QVERIFY(j.clica("ID_Ferramentas"));
//   QCOMPARE(j.status(3), "Registro 1/5");
#include "core/Almoxarifado.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/AlmoxaForm.h"
#include "ui/CaixaEntrada.h"
#include <QtTest>

namespace teste {

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

// Employees: 1 "Ana Souza", 2 "Bruno Lima", 3 "Carla Dias" (holds nothing).
// Tools (by name, then asset number):
//   1 "Betoneira" BT-01, in the warehouse, lent and returned 91 days ago (purged at the start)
//   2 "Furadeira" FU-01, out with Ana since 01-08-2009
//   5 "Furadeira" FU-02, in the warehouse, never lent
//   3 "Martelo" MA-01, in the warehouse, returned by Bruno on 20-07-2009 (42 days: kept)
//   4 "Serra" SE-01, out with Bruno since 10-08-2009, working
// Lendings: 1 (tool 2, open), 2 (tool 3, returned), 3 (tool 4, open), 4 (tool 1, returned 01-06-2009).
inline void Almoxarifado(comum::BancoDados& b) {
    b.executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, 'Ana Souza', 0), (2, 'Bruno Lima', 0), "
              "(3, 'Carla Dias', 0)");
    b.executa("INSERT INTO AlmoBens (Codigo, Nome, CodigoPatrimonio, DataCompra, Estado, Anotacoes, Usuario, Marca) "
              "VALUES (1, 'Betoneira', 'BT-01', '2005-03-10', 1, 'Motor trocado', 0, 0), "
              "(2, 'Furadeira', 'FU-01', '2008-01-15', 0, NULL, 1, 0), "
              "(3, 'Martelo', 'MA-01', NULL, 2, NULL, 0, 0), "
              "(4, 'Serra', 'SE-01', '2007-11-30', 1, NULL, 2, 0), "
              "(5, 'Furadeira', 'FU-02', '2009-02-02', 0, NULL, 0, 0)");
    b.executa("INSERT INTO AlmoEntr (Codigo, CodigoBens, CodigoFunc, DataEmprestimo, DataRetorno, Funcionando, Marca) "
              "VALUES (1, 2, 1, '2009-08-01', NULL, NULL, 0), "
              "(2, 3, 2, '2009-06-01', '2009-07-20', -1, 0), "
              "(3, 4, 2, '2009-08-10', NULL, -1, 0), "
              "(4, 1, 3, '2009-05-01', '2009-06-01', -1, 0)");
}

// No row in the three tables.
inline void Vazio(comum::BancoDados&) {}

// The same with archive months loaded.
inline void AlmoxarifadoMorto(comum::BancoDados& b) {
    Almoxarifado(b);
    b.executa("UPDATE DadosEmpresa SET Morto = -1");
}

struct JanelaAlmox : comum::teste::JanelaTeste<almox::AlmoxaForm> {
    explicit JanelaAlmox(const Prepara& prepara = Almoxarifado)
        : JanelaTeste(QStringLiteral("Duzerarivuza"), QStringLiteral("Ajuda\\Duvavoza.chm"), prepara, false) {
        janela->resize(800, 600);
    }
    ~JanelaAlmox() { almox::estado().Reinicia(); }

    almox::AlmoxaForm& j() const { return *janela; }
    int vista() const { return almox::estado().PastaAtual; }
    // The view's cursor stands on the row with that Codigo (view 2: the lending), shown.
    bool vaiPara(qint64 codigo) const {
        comum::Cursor* c = janela->Dados(vista());
        if (!c || !c->FindFirst([codigo](const comum::Cursor& r) { return r.inteiro(QStringLiteral("Codigo")) == codigo; }))
            return false;
        janela->NumerandoRegistro();
        return true;
    }
    qint64 conta(const char* sql) const { return banco.valor(QString::fromUtf8(sql)).toLongLong(); }
    QStringList itens(const comum::CaixaEntrada* c) const {
        QStringList l;
        for (int i = 1; i <= c->Quantidade(); ++i)
            l << c->Item(i);
        return l;
    }
};

} // namespace teste
