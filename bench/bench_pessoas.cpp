// People registry benchmark on a busy factory's database (20,000 people): the main window loaded
// and showing its first customer, moves to the next and the last person, a five-criterion search,
// the people list report, and the save of a new and of an altered person beside the same
// statements through the raw SQLite API.
//   bench_pessoas [database file]   (a copy of the kept generated database when not given; generated
//                                    there when given and missing)
#include "core/BancoDados.h"
#include "core/GravandoPessoa.h"
#include "core/Procura.h"
#include "core/ProcuraPessoas.h"
#include "core/Programa.h"
#include "gerador/ConexaoCrua.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "gerador/Previa.h"
#include "reports/RelClientes.h"
#include "testing/Falsos.h"
#include "ui/Clientes.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using bench::Mediana;
using bench::Mostra;
using bench::Ms;

namespace {

// The statements of VerificaNome and GravandoPessoa for a person with a billing city and no
// activity, through the raw API: the baseline of a save.
const QString kColunas = QStringLiteral(
    "Tipo, Nome, Atividade, PessoaFisica, Restricao, CGC, IE, Fone, Fax, Email, URL, EndCom, BairroCom, CepCom, "
    "CidadeCom, EstadoCom, ContatoCom, MemoCom, EndRes, BairroRes, CepRes, CidadeRes, EstadoRes, ContatoRes, "
    "MemoRes, Marca");

// Values in the order of kColunas, which the INSERT and the UPDATE share, so a column added or
// moved there must be added or moved here as well. The pieces add up to its 26 columns: 5 in the
// first list, 9 texts, 4 that finish the business address, 8 fixed at the end.
QVariantList ValoresCrus(const pessoas::Pessoa& p, qint64 cidade) {
    // A null string becomes an invalid QVariant, while an empty but non-null one stays a text;
    // fields that PessoaDeTeste leaves unset take the first path.
    auto texto = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
    QVariantList v{0, texto(p.nome), 0, p.pessoaFisica, p.restricao};
    for (const QString* s :
         {&p.cgc, &p.ie, &p.fone, &p.fax, &p.email, &p.url, &p.com.endereco, &p.com.bairro, &p.com.cep})
        v << texto(*s);
    // CidadeCom takes the city's code, found by the caller, and not its name; the state comes from
    // the person as text.
    v << cidade << texto(p.com.estado) << texto(p.com.contato) << texto(p.com.memo);
    const QVariant nulo;
    v << nulo << nulo << nulo << 0 << nulo << nulo << nulo << false; // no second address; Marca cleared
    return v;
}

// Saves one person with a fixed sequence of statements and returns its code. A codigo of 0 means a
// new person and leads to the INSERT; any other value updates that row and is returned unchanged.
qint64 GravaCru(bench::ConexaoCrua& crua, const pessoas::Pessoa& p) {
    // The name check, run before the transaction opens. Its count is not used: the statement is
    // here for its cost. PTBR is not a collation built into SQLite, so the connection must have it
    // registered. For a new person the code compared is 0.
    crua.passa(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Tipo = ? AND Codigo <> ? "
                              "AND trim(Nome) = ? COLLATE PTBR"),
               {0, p.codigo, p.nome.trimmed()});
    // IMMEDIATE takes the write lock at once, so the city lookup and the write see the same state
    // and the transaction does not have to turn from reader into writer halfway.
    crua.passa(QStringLiteral("BEGIN IMMEDIATE"));
    // Where several cities share the name, the order and the limit settle on the lowest code.
    const qint64 cidade =
        crua.passa(QStringLiteral("SELECT Codigo, Estado FROM Cidades WHERE Nome = ? ORDER BY Codigo LIMIT 1"),
                   {p.com.cidade})
            .toLongLong();
    qint64 codigo = p.codigo;
    if (codigo == 0) {
        // 25 repeats of "?, " and a last "?" make 26 placeholders, one for each column of
        // kColunas.
        crua.passa(QStringLiteral("INSERT INTO Clientes (%1) VALUES (%2)")
                       .arg(kColunas, QStringLiteral("?, ").repeated(25) + QStringLiteral("?")),
                   ValoresCrus(p, cidade));
        // last_insert_rowid() belongs to the connection, so it has to be read on this one and
        // before any other insert. main passes the result back as Codigo when it alters the same
        // person.
        codigo = crua.passa(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    } else {
        // The join puts " = ?, " between the names and the pattern supplies the final " = ?",
        // giving "Tipo = ?, Nome = ?, ... Marca = ?". The code goes last in the values, as the
        // 27th, for the WHERE.
        crua.passa(QStringLiteral("UPDATE Clientes SET %1 = ? WHERE Codigo = ?")
                       .arg(kColunas.split(QStringLiteral(", ")).join(QStringLiteral(" = ?, "))),
                   ValoresCrus(p, cidade) + QVariantList{codigo});
    }
    // The commit falls inside the time the caller measures, so the baseline includes the cost of
    // writing to the file.
    crua.passa(QStringLiteral("COMMIT"));
    return codigo;
}

// The same n gives the same person, which lets the alteration loops rebuild whom they saved
// earlier. The name carries n whole; the CGC ends in n modulo 100 on two digits, so 7 gives "-07".
// The saves use n from 0 to 41, so neither repeats.
pessoas::Pessoa PessoaDeTeste(int n) {
    pessoas::Pessoa p;
    p.nome = QStringLiteral("Construtora Bancada %1 Ltda").arg(n);
    p.cgc = QStringLiteral("12.345.678/0001-%1").arg(n % 100, 2, 10, QLatin1Char('0'));
    p.fone = QStringLiteral("(81) 3456-7890");
    p.com.endereco = QStringLiteral("Rua da Aurora, %1").arg(n);
    p.com.bairro = QStringLiteral("Boa Vista");
    p.com.cidade = QStringLiteral("Recife");
    p.com.estado = QStringLiteral("PE");
    return p;
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv); // every question answered by its default button
    try {
        // the saves below write: the kept database is never used in place
        ambiente.abre(QStringLiteral("Duvavoza"));
        comum::Programa& p = comum::programa();
        std::printf("  people: %d rows\n", p.banco->valor("SELECT COUNT(*) FROM Clientes").toInt());
        std::printf("  customers: %d rows\n", p.banco->valor("SELECT COUNT(*) FROM Clientes WHERE Tipo = 0").toInt());

        constexpr int kVezes = 5;
        std::vector<double> abrir;
        // Declared outside the loop, so the window of the last round stays open for the moves that
        // follow.
        std::unique_ptr<pessoas::Clientes> janela;
        for (int i = 0; i < kVezes; ++i) {
            // The previous window is destroyed before the timer starts, which keeps its teardown
            // out of the loading time.
            janela.reset();
            QElapsedTimer t;
            t.start();
            janela = std::make_unique<pessoas::Clientes>();
            janela->Carrega();
            abrir.push_back(Ms(t));
        }
        Mostra({.nome = "main window loaded, first customer shown (median)", .valor = Mediana(abrir), .alvo = 500});
        std::printf("  first customer: %s\n", qPrintable(janela->Texto(0)->text()));

        std::vector<double> proximo;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            // click() runs the connected slots before it returns, so the timer covers the whole
            // move. Qt ignores click() on a disabled button, and such a step would time nothing.
            // Each step starts where the one before stopped.
            janela->Movimento(4)->click();
            proximo.push_back(Ms(t));
        }
        Mostra({.nome = "move to the next person (median of 50)", .valor = Mediana(proximo), .alvo = 10});
        std::vector<double> ultimo, primeiro, letra;
        // The order within a round matters: going to the first person right before the letter move
        // gives each letter move the same starting point.
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            janela->Movimento(5)->click();
            ultimo.push_back(Ms(t));
            t.restart();
            janela->Movimento(0)->click();
            primeiro.push_back(Ms(t));
            t.restart();
            janela->Movimento(3)->click();
            letra.push_back(Ms(t));
        }
        Mostra({.nome = "move to the last person (median)", .valor = Mediana(ultimo), .alvo = 10});
        Mostra({.nome = "move to the first person (median)", .valor = Mediana(primeiro), .alvo = 10});
        Mostra({.nome = "move to the next initial letter (median)", .valor = Mediana(letra)});

        // The start of an insertion refills the name list with every customer's name.
        {
            QElapsedTimer t;
            t.start();
            janela->InserindoCliente();
            Mostra({.nome = "start of an insertion (name list of the kind refilled)", .valor = Ms(t)});
            // Called once the figure has been shown, so its cost is not part of the insertion's
            // start.
            janela->Gravando(1);
        }

        // The search dialog's opening (marks cleared, Procura rebuilt) and its OK with five criteria.
        using comum::Operador;
        // Kind 0 is the customers, as in the Tipo = 0 count above and the reports below.
        const comum::DefinicaoProcura def = pessoas::DefinicaoProcuraPessoas(0);
        const QList<comum::CriterioProcura> criterios{{0, Operador::Contenha, QStringLiteral("silva"), false},
                                                      {6, Operador::IgualA, QStringLiteral("recife"), false},
                                                      {7, Operador::IgualA, QStringLiteral("PE"), true},
                                                      {4, Operador::Contenha, QStringLiteral("3*9"), false},
                                                      {2, Operador::NaoContenha, QStringLiteral("/0001-"), true}};
        // A broad one that marks most customers, and a narrow one.
        const QList<comum::CriterioProcura> estreitos{{0, Operador::Contenha, QStringLiteral("silva"), false},
                                                      {6, Operador::IgualA, QStringLiteral("recife"), false},
                                                      {3, Operador::Contenha, QStringLiteral("a"), true},
                                                      {4, Operador::Contenha, QStringLiteral("3*9"), false},
                                                      {1, Operador::IgualA, QStringLiteral("maria"), false}};
        for (const auto& [qual, lista] : {std::pair{"broad", criterios}, std::pair{"narrow", estreitos}}) {
            std::vector<double> prepara, busca;
            int achados = 0;
            for (int i = 0; i < kVezes; ++i) {
                QElapsedTimer t;
                t.start();
                // Must come before each MontandoFiltro, so that a round does not start from the
                // marks of the one before. It is timed apart from the search itself.
                comum::PreparaProcura(*p.banco, def);
                prepara.push_back(Ms(t));
                t.restart();
                achados = comum::MontandoFiltro(*p.banco, def, lista);
                busca.push_back(Ms(t));
            }
            Mostra({.nome = QStringLiteral("search dialog opening before the %1 search: marks cleared, Procura "
                                           "rebuilt (median)")
                                .arg(QLatin1String(qual)),
                    .valor = Mediana(prepara)});
            Mostra({.nome = QStringLiteral("five-criterion search, %1 (median)").arg(QLatin1String(qual)),
                    .valor = Mediana(busca),
                    .alvo = 300});
            // The count comes from the last round; the rounds repeat the same criteria.
            std::printf("  marked: %d rows\n", achados);
        }
        // The loop ended with the marks of the narrow search. The broad one is run again, untimed,
        // so that the filter moves and the report of marked customers work on the larger set.
        comum::PreparaProcura(*p.banco, def);
        comum::MontandoFiltro(*p.banco, def, criterios);

        QElapsedTimer t;
        t.start();
        // A single sample, not a median: this first call also finds the marks, which the later
        // moves are measured without.
        janela->MoveFiltro_Click(0);
        Mostra({.nome = "filter mode: first marked person (finds the marks)", .valor = Ms(t)});
        std::vector<double> filtro;
        for (int i = 0; i < 50; ++i) {
            t.restart();
            janela->MoveFiltro_Click(3);
            filtro.push_back(Ms(t));
        }
        Mostra({.nome = "filter mode: next marked person (median of 50)", .valor = Mediana(filtro), .alvo = 10});

        // Restarted before the report is constructed, so the figure covers the constructor and
        // gera(). The page count and fecha() come after the time is read.
        t.restart();
        {
            pessoas::RelClientes rel(*p.banco, 0, true, {});
            const comum::Documento d = rel.gera();
            Mostra({.nome = "list report of the marked customers, made whole", .valor = Ms(t)});
            std::printf("  pages: %d\n", d.paginas());
            rel.fecha();
        }
        t.restart();
        {
            pessoas::RelClientes rel(*p.banco, 0, false, {});
            const comum::Documento d = rel.gera();
            Mostra({.nome = "list report of every customer, made whole (first page on)", .valor = Ms(t)});
            std::printf("  pages: %d\n", d.paginas());
            rel.fecha();
        }
        // No window stays open over the rows that the saves below insert and change.
        janela.reset();

        // Saves: each way in a block of its own, as a write through one connection makes the other
        // drop its page cache; the medians leave out the first save after the switch.
        constexpr int kGravacoes = 21;
        // A second connection to the file that p.banco has open. The two write in turn, each raw
        // save committing before it returns, so neither waits on the other's lock.
        bench::ConexaoCrua crua(ambiente.arquivo());
        std::vector<double> novaCrua, nova, alteradaCrua, alterada;
        std::vector<qint64> codigosCrus, codigos;
        for (int i = 0; i < kGravacoes; ++i) {
            t.restart();
            codigosCrus.push_back(GravaCru(crua, PessoaDeTeste(i)));
            novaCrua.push_back(Ms(t));
        }
        for (int i = 0; i < kGravacoes; ++i) {
            // Numbers 21 to 41, after the 0 to 20 of the raw saves, so the name check does not
            // meet a name those have already stored.
            const pessoas::Pessoa pessoa = PessoaDeTeste(kGravacoes + i);
            t.restart();
            // A refused name ends the benchmark through the catch below, so a median is never made
            // of saves that did not happen.
            if (pessoas::VerificaNome(*p.banco, 0, pessoa.nome) != pessoas::EstadoNome::Aceito)
                throw comum::ErroBanco(3022, QStringLiteral("nome recusado: ") + pessoa.nome);
            // The code is kept for the alteration loop, which needs it to reach the same row.
            codigos.push_back(pessoas::GravandoPessoa(*p.banco, 0, pessoa).codigo);
            nova.push_back(Ms(t));
        }
        for (int i = 0; i < kGravacoes; ++i) {
            pessoas::Pessoa pessoa = PessoaDeTeste(i);
            // Codes and persons pair up by position: round 3 rebuilds person 3 and gives it the
            // third index's code. Being nonzero, it sends GravaCru to the UPDATE, and only the
            // phone differs from what was stored.
            pessoa.codigo = codigosCrus[size_t(i)];
            pessoa.fone = QStringLiteral("(81) 3333-4444");
            t.restart();
            GravaCru(crua, pessoa);
            alteradaCrua.push_back(Ms(t));
        }
        for (int i = 0; i < kGravacoes; ++i) {
            pessoas::Pessoa pessoa = PessoaDeTeste(kGravacoes + i);
            pessoa.codigo = codigos[size_t(i)];
            pessoa.fone = QStringLiteral("(81) 3333-4444");
            t.restart();
            // The person's own code goes along this time, as its name is already in the table
            // under that code.
            if (pessoas::VerificaNome(*p.banco, 0, pessoa.nome, pessoa.codigo) != pessoas::EstadoNome::Aceito)
                throw comum::ErroBanco(3022, QStringLiteral("nome recusado: ") + pessoa.nome);
            pessoas::GravandoPessoa(*p.banco, 0, pessoa);
            alterada.push_back(Ms(t));
        }
        // The raw median is the base for the same kind of save, new against new and altered
        // against altered. With 21 samples a slow first save does not move the middle one.
        Mostra({.nome = "save of a new person: name check and GravandoPessoa (median)",
                .valor = Mediana(nova),
                .base = Mediana(novaCrua)});
        Mostra({.nome = "save of an altered person: name check and GravandoPessoa (median)",
                .valor = Mediana(alterada),
                .base = Mediana(alteradaCrua)});

        // The list report of every person of each kind, as the menu command opens it.
        for (const auto& [tipo, nome] : {std::pair{0, "customers"}, std::pair{1, "suppliers"}})
            bench::MostraPrevia(
                QStringLiteral("list report of every one of the %1, in the preview").arg(QLatin1String(nome)),
                bench::MedePrevia([&, tipo = tipo] {
                    // tipo is captured through an initializer because C++17 does not let a lambda
                    // capture a structured binding directly.
                    return std::make_unique<pessoas::RelClientes>(*p.banco, tipo, false, QString());
                }),
                300);
        // Releases the program's database while ambiente, declared outside the try, still exists.
        p.banco.reset();
    } catch (const comum::ErroBanco& e) {
        // Database errors from any step above arrive here and end the run with status 1; figures
        // already shown stay on the output.
        std::fprintf(stderr, "bench_pessoas: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
