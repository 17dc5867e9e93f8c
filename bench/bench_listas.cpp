// Every program's browsed lists on a busy factory's database: the position of a row in the middle
// of each list after a filter (the row marked alone, as a search leaves it, a fresh list found on
// it: the find, its position and the count) and after a save (the row written, the list read again
// and found on it). One figure per list, the slower of the two. On the sales lists, the list's part
// after the window's search: on the middle document's number, on five criteria around its date, and
// (for information) on half the list. The payables' views, the cash book and the bank register are
// read whole by their programs: their figure is the view read again and the row in the middle found
// in it. A run stopped at the bound (20 s) shows the bound.
//   bench_listas [database file]   (a copy of the kept generated database when not given)
#include "bank/core/ListasBanco.h"
#include "cashbook/core/LivroCaixa.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Procura.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "gerador/Gerador.h"
#include "gerador/Listas.h"
#include "gerador/Medida.h"
#include "payables/core/Documento.h"
#include "payables/core/Visoes.h"
#include "sales/core/ListaVendas.h"
#include "sales/core/ProcuraRezove.h"
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>
#include <thread>

using bench::Mostra;

namespace {

// A statement that runs for minutes is stopped: the figure is then this bound, marked in a note.
constexpr int LimiteMs = 20000;

// Interrupts the connection's statement when the work it guards runs past LimiteMs.
class Vigia {
public:
    explicit Vigia(comum::BancoDados& banco) : banco_(banco), fio_([this] { vigia(); }) {}
    ~Vigia() {
        {
            std::lock_guard l(m_);
            fim_ = true;
        }
        cv_.notify_all();
        fio_.join();
    }
    bool interrompeu() const { return interrompeu_; }

private:
    void vigia() {
        std::unique_lock l(m_);
        if (!cv_.wait_for(l, std::chrono::milliseconds(LimiteMs), [this] { return fim_; })) {
            interrompeu_ = true;
            sqlite3_interrupt(banco_.nativo());
        }
    }
    comum::BancoDados& banco_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fim_ = false;
    std::atomic<bool> interrompeu_{false};
    std::thread fio_;
};

// The median of up to three runs of f in milliseconds (one when the first is slow), each after an
// untimed antes; LimiteMs when a run was stopped.
double Tempo(comum::BancoDados& banco, const std::function<void()>& f, bool& parado,
             const std::function<void()>& antes = {}) {
    std::vector<double> tempos;
    for (int i = 0; i < 3; ++i) {
        if (antes) antes();
        QElapsedTimer t;
        t.start();
        try {
            Vigia v(banco);
            f();
        } catch (const comum::ErroBanco&) {
            parado = true;
            return LimiteMs;
        }
        tempos.push_back(bench::Ms(t));
        if (tempos.back() > 1000) break;
    }
    return bench::Mediana(tempos);
}

QString Chave(const comum::FonteCursor& f) {
    return f.tabela + QStringLiteral(".rowid");
}

void MedeLista(comum::BancoDados& banco, const QString& programa, const comum::ListaNomeada& lista, double alvo) {
    const comum::FonteCursor& f = lista.fonte;
    qint64 meio = 0;
    int total = 0;
    {
        comum::Cursor c(banco, f);
        total = c.RecordCount();
        if (total == 0) {
            std::printf("  %s, %s: empty\n", qPrintable(programa), qPrintable(lista.nome));
            return;
        }
        c.setAbsolutePosition(total / 2);
        meio = c.Bookmark();
    }
    int posicao = -1;
    bool parado = false;
    // After a filter: the row marked alone, the list opened anew and found on the mark.
    comum::MarcaSomente(banco, f.tabela, QStringLiteral("rowid"), {meio});
    const QString marcado = comum::CondicaoMarcado(Chave(f));
    const double filtro = Tempo(
        banco,
        [&] {
            comum::Cursor c(banco, f);
            if (c.FindFirst(marcado)) posicao = c.AbsolutePosition();
            c.RecordCount();
        },
        parado);
    // After a save: the row written (untimed: the save's own work), the list read again and found on
    // it by its key.
    const QString escrita = QStringLiteral("UPDATE %1 SET rowid = rowid WHERE rowid = ?").arg(f.tabela);
    const double gravacao = Tempo(
        banco,
        [&] {
            comum::Cursor c(banco, f);
            if (c.FindFirst(Chave(f) + QStringLiteral(" = ?"), {meio})) posicao = c.AbsolutePosition();
            c.RecordCount();
        },
        parado,
        [&] {
            comum::Transacao t(banco);
            banco.executa(escrita, {meio});
            t.confirma();
        });
    std::printf("  %s, %s: row %d of %d, after a filter %.1f ms, after a save %.1f ms%s\n", qPrintable(programa),
                qPrintable(lista.nome), posicao + 1, total, filtro, gravacao,
                parado ? " (stopped at the bound: slower than that)" : "");
    Mostra(
        {.nome =
             QStringLiteral("%1, %2: middle row's position after a filter and after a save").arg(programa, lista.nome),
         .valor = std::max(filtro, gravacao),
         .alvo = alvo});
}

// The sales window's search over a list, as its filter's OK runs it: the marks made by the search
// path, then the list found on the first marked document and its position. Two searches: the
// number of the document in the middle ("Nº Pedido contenha"), and the documents from the middle
// date on with a total (a thousand and more marks, the first in the middle).
void MedeProcura(comum::BancoDados& banco, bool pedidos, const comum::ListaNomeada& lista, double alvo) {
    comum::Cursor c(banco, lista.fonte);
    c.setAbsolutePosition(c.RecordCount() / 2);
    const QString numero = c.texto(QStringLiteral("NumeroDocumento")).trimmed();
    const QString data = comum::Format(c.data(QStringLiteral("DataDocumento")), QStringLiteral("dd-mm-yyyy"));
    const comum::DefinicaoProcura def = vendas::DefinicaoProcuraRezove(pedidos);
    const QString marcado = comum::CondicaoMarcado(QStringLiteral("Venda.Codigo"));
    const QString duasSemanas =
        comum::Format(c.data(QStringLiteral("DataDocumento")).addDays(15), QStringLiteral("dd-mm-yyyy"));
    struct Busca {
        QString nome;
        QList<comum::CriterioProcura> criterios;
        double alvo;
    };
    const QList<Busca> buscas{
        {QStringLiteral("the middle document's number"),
         {{vendas::NumPedido, comum::Operador::Contenha, numero}},
         alvo},
        {QStringLiteral("five criteria, a fortnight from the middle date"),
         {{vendas::DataEmissao, comum::Operador::MaiorQue, data},
          {vendas::DataEmissao, comum::Operador::MenorQue, duasSemanas},
          {vendas::TotalVenda, comum::Operador::MaiorQue, QStringLiteral("0")},
          {vendas::NomeCliente, comum::Operador::Contenha, QStringLiteral("a")},
          {vendas::NomeVendedor, comum::Operador::Contenha, QStringLiteral("a")}},
         alvo},
        // Half the list marked: for information (the list's part grows with the marks it gathers).
        {QStringLiteral("every document from the middle date on"),
         {{vendas::DataEmissao, comum::Operador::MaiorQue, data},
          {vendas::TotalVenda, comum::Operador::MaiorQue, QStringLiteral("0")}},
         0},
    };
    for (const auto& [nome, criterios, alvoBusca] : buscas) {
        bool parado = false;
        int achados = 0, posicao = -1;
        const auto procura = [&] {
            comum::PreparaProcura(banco, def);
            achados = comum::MontandoFiltro(banco, def, criterios);
        };
        const double busca = Tempo(banco, procura, parado);
        // The list's part: found on the first marked document, its position and the count.
        const double ms = Tempo(
            banco,
            [&] {
                comum::Cursor l(banco, lista.fonte);
                if (l.FindFirst(marcado)) posicao = l.AbsolutePosition();
                l.RecordCount();
            },
            parado, procura);
        std::printf("  Rezove, %s, search on %s: %d found, the first at row %d; the search %.1f ms%s\n",
                    qPrintable(lista.nome), qPrintable(nome), achados, posicao + 1, busca,
                    parado ? " (stopped at the bound)" : "");
        Mostra(
            {.nome = QStringLiteral("Rezove, %1: after a search on %2, list on its first match").arg(lista.nome, nome),
             .valor = ms,
             .alvo = alvoBusca});
    }
}

void MedeInteira(comum::BancoDados& banco, const QString& nome, double alvo, const std::function<void()>& f) {
    bool parado = false;
    Mostra({.nome = nome + QStringLiteral(": read again, middle row found"),
            .valor = Tempo(banco, f, parado),
            .alvo = alvo});
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        ambiente.abre(QStringLiteral("Rezove"));
        comum::BancoDados& banco = *comum::programa().banco;
        const double alvo = bench::RodadaDezAnos() ? 500 : 150;
        const auto programas = bench::ListasDosProgramas();
        for (const auto& [programa, listas] : programas)
            for (const comum::ListaNomeada& l : listas)
                MedeLista(banco, programa, l, alvo);

        const QList<comum::ListaNomeada> vendasListas = vendas::ListasVendas();
        for (int i = 0; i < vendasListas.size(); ++i)
            MedeProcura(banco, i == 1, vendasListas[i], alvo);

        // The lists read whole.
        for (const int visao : {pagar::ContasReceber, pagar::ContasRecebidas, pagar::ContasPagar, pagar::ContasPagas}) {
            const QList<qint64> codigos = pagar::CodigosDaVisao(banco, visao);
            if (codigos.isEmpty()) continue;
            const qint64 meio = codigos[codigos.size() / 2];
            MedeInteira(banco, QStringLiteral("Tesmira, %1").arg(pagar::RotuloVisao(visao)), alvo, [&] {
                const pagar::RegistrosDaVisao v = pagar::LeVisao(banco, visao);
                pagar::PosicaoNaVisao(v.Codigos, meio);
            });
        }
        {
            const QDate inicio = comum::DataDoBanco(banco.valor(QStringLiteral("SELECT MIN(Data) FROM Ordalim")));
            const QDate fim = comum::DataDoBanco(banco.valor(QStringLiteral("SELECT MAX(Data) FROM Ordalim")));
            const QDate dia = inicio.addDays(inicio.daysTo(fim) / 2);
            const qint64 codigo = banco
                                      .valor(QStringLiteral("SELECT MIN(Codigo) FROM Ordalim WHERE Data >= ?"),
                                             {comum::DataParaBanco(dia)})
                                      .toLongLong();
            const comum::Moeda saldo = caixa::LeSaldoInicial(banco);
            MedeInteira(banco, QStringLiteral("Ordalim, the middle day"), alvo, [&] {
                caixa::PreenchendoDia(banco, caixa::Visao::Todos, dia, codigo);
                caixa::Saldos(banco, caixa::Visao::Todos, saldo, dia);
            });
        }
        {
            const qint64 conta =
                banco
                    .valor(QStringLiteral("SELECT CodigoBanco FROM BancosControle GROUP BY CodigoBanco "
                                          "ORDER BY COUNT(*) DESC LIMIT 1"))
                    .toLongLong();
            MedeInteira(banco, QStringLiteral("Quiroza, the longest register"), alvo, [&] {
                const ::banco::Listagem l = ::banco::Listando(banco, conta, ::banco::Visao::Gerais);
                if (!l.Linhas.isEmpty()) (void)l.Linhas[l.Linhas.size() / 2];
            });
        }
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_listas: %s\n", e.what());
        return 1;
    }
    return 0;
}
