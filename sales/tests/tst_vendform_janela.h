#pragma once
// A loaded sales window on a fresh data folder with a few quotes and orders, the fakes answering
// every message, a recorder for the windows of later work, and helpers that work a modal dialog
// or a pop-up menu from inside its event loop.
//
//   teste::JanelaVendas j;                 // three quotes, two orders, loaded and activated
//   QVERIFY(j.clica("ID_Pedidos"));        // a click on a tool the user can reach
//   QCOMPARE(j.status(3), "Registro 1/2");
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/Janelas.h"
#include "ui/RegistroVenda.h"
#include "ui/VendForm.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace teste {

// Every window of later work asked for, with the order kind or editor setting it was asked with.
class JanelasGravadas : public vendas::Janelas {
public:
    QStringList chamadas;
    void EstoqProd(vendas::VendForm&) override { chamadas << QStringLiteral("EstoqProd"); }
    void SelecOrdem(vendas::VendForm& j) override { chamadas << QStringLiteral("SelecOrdem:%1").arg(j.TipoOrdem); }
    void OFAvulsa(vendas::VendForm&) override { chamadas << QStringLiteral("OFAvulsa"); }
    void Editor(vendas::VendForm& j) override {
        chamadas << QStringLiteral("Editor:%1").arg(j.EditorLivre ? 1 : 0);
        j.EditorLivre = false;
    }
    void ImpPedido(vendas::VendForm&) override { chamadas << QStringLiteral("ImpPedido"); }
};

// The record seam with its calls recorded; each call still runs the seam's own.
class RegistroGravado : public vendas::RegistroVenda {
public:
    explicit RegistroGravado(vendas::VendForm& j) : vendas::RegistroVenda(j), janela_(j) {}
    QStringList chamadas;
    bool dadosCorretos = true;
    // Puts the window in editing as the record's start would (flags, bands, HabilitaModo).
    void Edita(bool inserindo) {
        comum::programa().EstaInserindo = inserindo;
        comum::programa().EstaAlterando = !inserindo;
        janela_.Navegar(false);
        janela_.Menu()->MostraBarra(QStringLiteral("Barra1"), false);
        janela_.Menu()->MostraBarra(QStringLiteral("Barra2"), true);
        janela_.HabilitaModo(inserindo ? QStringLiteral("Inserir") : QStringLiteral("Alterar"));
    }
    void Inserindo() override {
        chamadas << QStringLiteral("Inserindo");
        Edita(true);
    }
    void AlterandoVenda() override {
        chamadas << QStringLiteral("AlterandoVenda");
        Edita(false);
    }
    void ExcluindoRegistro() override { chamadas << QStringLiteral("ExcluindoRegistro"); }
    bool VerificaDados() override {
        chamadas << QStringLiteral("VerificaDados");
        return dadosCorretos;
    }
    void Gravando(int acao) override {
        chamadas << QStringLiteral("Gravando:%1").arg(acao);
        comum::programa().EstaInserindo = false;
        comum::programa().EstaAlterando = false;
        janela_.Menu()->MostraBarra(QStringLiteral("Barra1"), true);
        janela_.Menu()->MostraBarra(QStringLiteral("Barra2"), false);
        janela_.HabilitaModo(QStringLiteral("Visualizar"));
        janela_.Navegar(true);
    }
    void MostrandoRegistro() override {
        chamadas << QStringLiteral("MostrandoRegistro");
        vendas::RegistroVenda::MostrandoRegistro();
    }
    void Transformar_Orc_Ped() override { chamadas << QStringLiteral("Transformar_Orc_Ped"); }
    void Transformar_Ped_Orc() override { chamadas << QStringLiteral("Transformar_Ped_Orc"); }

private:
    vendas::VendForm& janela_;
};

using comum::teste::QuandoModal;
using comum::teste::QuandoPopup;

// A person of the registry (Tipo 0 customer, 2 seller); returns its code.
inline qint64 Pessoa(comum::BancoDados& b, const QString& nome, int tipo = 0, qint64 cidade = 0) {
    b.executa(QStringLiteral("INSERT INTO Clientes (Tipo, Nome, CidadeRes, Ativo) VALUES (?, ?, ?, -1)"),
              {tipo, nome, cidade});
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Clientes")).toLongLong();
}

inline qint64 Cidade(comum::BancoDados& b, const QString& nome, const QString& estado) {
    b.executa(QStringLiteral("INSERT INTO Cidades (Nome, Estado) VALUES (?, ?)"), {nome, estado});
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Cidades")).toLongLong();
}

// A quote (pedido false) or order of a customer on a date; returns its Venda.Codigo.
inline qint64 Documento(comum::BancoDados& b, const QString& numero, const QDate& data, qint64 cliente, bool pedido,
                        qint64 vendedor = 0) {
    b.executa(QStringLiteral("INSERT INTO Venda (NumeroDocumento, DataDocumento, CodigoCliente, Venda, "
                             "CodigoVendedor, ValorTotal, Desconto, Acrescimo, Perdido, Marca, DataValidade) "
                             "VALUES (?, ?, ?, ?, ?, 100, 0, 0, 0, 0, ?)"),
              {numero, data, cliente, pedido ? -1 : 0, vendedor, data.addDays(30)});
    return b.valor(QStringLiteral("SELECT MAX(Codigo) FROM Venda")).toLongLong();
}

// The usual fixture: two cities, three customers, a seller, three quotes and two orders.
inline void DadosPadrao(comum::BancoDados& b) {
    const qint64 sp = Cidade(b, QStringLiteral("São Paulo"), QStringLiteral("SP"));
    Cidade(b, QStringLiteral("Campinas"), QStringLiteral("SP"));
    const qint64 ana = Pessoa(b, QStringLiteral("Ana Souza"), 0, sp);
    const qint64 bruno = Pessoa(b, QStringLiteral("Bruno Lima"), 0, sp);
    const qint64 carlos = Pessoa(b, QStringLiteral("Carlos Dias"), 0, sp);
    const qint64 vera = Pessoa(b, QStringLiteral("Vera Vendas"), 2);
    Documento(b, QStringLiteral("ORC0001"), QDate(2009, 1, 10), bruno, false, vera);
    Documento(b, QStringLiteral("ORC0002"), QDate(2009, 1, 10), ana, false, vera);
    Documento(b, QStringLiteral("ORC0003"), QDate(2009, 2, 1), carlos, false, vera);
    Documento(b, QStringLiteral("PED0001"), QDate(2009, 3, 1), bruno, true, vera);
    Documento(b, QStringLiteral("PED0002"), QDate(2009, 3, 5), ana, true, vera);
}

struct JanelaVendas : comum::teste::JanelaTeste<vendas::VendForm> {
    JanelasGravadas* janelas = nullptr;

    // `prepara` writes the fixture before the window loads (DadosPadrao when none is given);
    // `ativa` runs the first activation.
    explicit JanelaVendas(const Prepara& prepara = DadosPadrao, bool ativa = true)
        : JanelaTeste(QStringLiteral("Rezove"), QStringLiteral("Ajuda\\Rezove.chm"), prepara, ativa,
                      [](vendas::VendForm& j) { j.DefineJanelas(std::make_unique<JanelasGravadas>()); }) {
        janelas = static_cast<JanelasGravadas*>(&janela->janelas());
    }

    // Replaces the record seam by a recorder and returns it.
    RegistroGravado* gravaRegistro() {
        auto r = std::make_unique<RegistroGravado>(*janela);
        RegistroGravado* p = r.get();
        janela->DefineRegistro(std::move(r));
        return p;
    }
};

} // namespace teste
