// Every warehouse save under the crash harness: a new or changed tool, a new or renamed employee,
// a lending out, back and moved to another tool leave the three tables as they were before or as
// they are after, wherever the run dies (the lending and its tool's holder never apart).
#include "core/BancoDados.h"
#include "core/GravandoAlmox.h"
#include "testing/Fixture.h"
#include "testing/Queda.h"
#include <QtTest>

using namespace comum;
using namespace comum::teste;
using namespace almox;

namespace {

const QStringList Tocadas{"AlmoBens", "AlmoFunc", "AlmoEntr"};

// Serra in the warehouse, Martelo out with Ana (lending 1).
void Almoxarifado(BancoDados& b) {
    b.executa("INSERT INTO AlmoBens (Codigo, Nome, CodigoPatrimonio, Estado, Usuario, Marca) "
              "VALUES (1, 'Martelo', 'M-01', 0, 1, -1), (2, 'Serra', 'S-02', 1, 0, -1)");
    b.executa("INSERT INTO AlmoFunc (Codigo, Nome, Marca) VALUES (1, 'Ana Souza', -1), (2, 'Bruno', 0)");
    b.executa("INSERT INTO AlmoEntr (Codigo, CodigoBens, CodigoFunc, DataEmprestimo, Funcionando, Marca) "
              "VALUES (1, 1, 1, '2009-08-01', -1, -1)");
}

Emprestimo Lending(qint64 codigo, const QString& ferramenta, const QString& patrimonio, const QString& entrega) {
    Emprestimo e;
    e.codigo = codigo;
    e.ferramenta = ferramenta;
    e.patrimonio = patrimonio;
    e.funcionario = QStringLiteral("Ana Souza");
    e.dataRetirada = QStringLiteral("01-08-2009");
    e.dataEntrega = entrega;
    e.funcionando = true;
    return e;
}

} // namespace

class TstAlmoxQueda : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravando_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("nova ferramenta") << 0;
        QTest::newRow("ferramenta alterada") << 1;
        QTest::newRow("novo funcionário") << 2;
        QTest::newRow("funcionário renomeado") << 3;
        QTest::newRow("empréstimo novo") << 4;
        QTest::newRow("devolução") << 5;
        QTest::newRow("empréstimo mudado de ferramenta") << 6;
    }
    void gravando() {
        QFETCH(int, caso);
        const auto comando = [caso](BancoDados& b) {
            Resultado r;
            switch (caso) {
            case 0: {
                Ferramenta f;
                f.nome = "Furadeira d'Água";
                f.patrimonio = "F-03";
                f.dataCompra = "10-03-2008";
                f.ondeSeEncontra = "Duzerarivuza";
                r = GravandoFerramenta(b, f);
                break;
            }
            case 1: {
                Ferramenta f;
                f.codigo = 2;
                f.original = RetratoDe(b, 0, 2);
                f.nome = "Serra circular";
                f.patrimonio = "S-02";
                f.estado = 2;
                f.ondeSeEncontra = "Duzerarivuza";
                r = GravandoFerramenta(b, f);
                break;
            }
            case 2: {
                Funcionario f;
                f.nome = "Carla";
                r = GravandoFuncionario(b, f);
                break;
            }
            case 3: {
                Funcionario f;
                f.codigo = 2;
                f.original = RetratoDe(b, 1, 2);
                f.nomeAnterior = "Bruno";
                f.nome = "Bruno Lima";
                r = GravandoFuncionario(b, f);
                break;
            }
            case 4:
                r = GravandoEmprestimo(b, Lending(0, "Serra", "S-02", ""));
                break;
            case 5: {
                Emprestimo e = Lending(1, "Martelo", "M-01", "20-08-2009");
                e.original = RetratoDe(b, 2, 1);
                r = GravandoEmprestimo(b, e);
                break;
            }
            default: {
                Emprestimo e = Lending(1, "Serra", "S-02", "");
                e.original = RetratoDe(b, 2, 1);
                r = GravandoEmprestimo(b, e);
                break;
            }
            }
            // A save that didn't write would make the harness test nothing.
            if (r.desfecho != Desfecho::Gravado) throw ErroBanco(3000, r.texto);
        };
        const auto r = VerificaQueda(Almoxarifado, comando, Tocadas);
        QVERIFY2(r.ok, qPrintable(r.texto));
    }
};

QTEST_GUILESS_MAIN(TstAlmoxQueda)
#include "tst_almox_queda.moc"
