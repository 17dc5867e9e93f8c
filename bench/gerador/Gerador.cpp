#include "Gerador.h"
#include "Medida.h"
#include "bank/core/MovimentoBanco.h"
#include "core/BancoDados.h"
#include "core/Numeracao.h"
#include "core/Programa.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include "payables/core/Estoque.h"
#include "production/core/MovimentoEstoque.h"
#include "products/core/AtualizandoPrecos.h"
#include "products/core/EstoqueLivre.h"
#include "mixes/core/GravandoTraco.h"
#include "mixes/core/ReCalculo.h"
#include "mixes/core/Trabalho.h"
#include "sales/core/ItensVenda.h"
#include "sales/core/Parcelas.h"
#include "sales/core/Reserva.h"
#include "schema/Esquema.h"
#include "testing/Falsos.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace bench {

namespace {

// Variants of generated mix m (one to five).
int VariantesTraco(int m) {
    return 1 + m % 5;
}

using comum::BancoDados;

// One prepared INSERT, bound by position and run once per row.
class Insercao {
public:
    Insercao(BancoDados& banco, const QString& tabela, const QStringList& colunas) : q_(banco.conexao()) {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        if (!q_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))))
            throw BancoDados::erroDe(q_.lastError());
        n_ = int(colunas.size());
    }
    qint64 operator()(const QVariantList& valores) {
        for (int i = 0; i < n_; ++i)
            q_.bindValue(i, valores.at(i));
        if (!q_.exec()) throw BancoDados::erroDe(q_.lastError());
        return q_.lastInsertId().toLongLong();
    }

private:
    QSqlQuery q_;
    int n_ = 0;
};

const char* const kNomes[] = {
    "José",   "Maria",   "João",     "Ana",    "Antônio", "Francisca", "Carlos",    "Luíza",     "Paulo",   "Adriana",
    "Pedro",  "Juliana", "Lucas",    "Márcia", "Luiz",    "Fernanda",  "Marcos",    "Patrícia",  "Gabriel", "Aline",
    "Rafael", "Sandra",  "Daniel",   "Camila", "Marcelo", "Amanda",    "Bruno",     "Bruna",     "Eduardo", "Jéssica",
    "Felipe", "Letícia", "Raimundo", "Júlia",  "Rodrigo", "Luciana",   "Sebastião", "Vanessa",   "Manoel",  "Mariana",
    "Fábio",  "Cláudia", "Severino", "Simone", "Sérgio",  "Conceição", "André",     "Rosângela", "Jorge",   "Irene"};
const char* const kSobrenomes[] = {
    "Silva",      "Santos",      "Oliveira", "Souza",   "Rodrigues",  "Ferreira",  "Alves",   "Pereira",   "Lima",
    "Gomes",      "Costa",       "Ribeiro",  "Martins", "Carvalho",   "Almeida",   "Lopes",   "Soares",    "Fernandes",
    "Vieira",     "Barbosa",     "Rocha",    "Dias",    "Nascimento", "Andrade",   "Moreira", "Nunes",     "Marques",
    "Machado",    "Mendes",      "Freitas",  "Cardoso", "Ramos",      "Gonçalves", "Santana", "Teixeira",  "Araújo",
    "Cavalcanti", "Albuquerque", "Brandão",  "Falcão",  "Conceição",  "Magalhães", "Simões",  "Guimarães", "Peixoto"};
const char* const kEmpresas[] = {"Construtora", "Cimentos",  "Materiais", "Engenharia", "Pré-Moldados",  "Comércio",
                                 "Transportes", "Ferragens", "Areial",    "Pedreira",   "Incorporadora", "Obras"};
const char* const kRegioes[] = {"Nordeste",      "do Agreste", "Pernambucana", "Sertão",   "Litoral", "Capibaribe",
                                "São Francisco", "Boa Vista",  "Guararapes",   "Jaboatão", "Olinda",  "Atlântico"};
const char* const kCidades[][2] = {{"Recife", "PE"},
                                   {"Olinda", "PE"},
                                   {"Jaboatão dos Guararapes", "PE"},
                                   {"Caruaru", "PE"},
                                   {"Petrolina", "PE"},
                                   {"Paulista", "PE"},
                                   {"Cabo de Santo Agostinho", "PE"},
                                   {"Camaragibe", "PE"},
                                   {"Garanhuns", "PE"},
                                   {"Vitória de Santo Antão", "PE"},
                                   {"Igarassu", "PE"},
                                   {"Goiana", "PE"},
                                   {"João Pessoa", "PB"},
                                   {"Campina Grande", "PB"},
                                   {"Maceió", "AL"},
                                   {"Arapiraca", "AL"},
                                   {"Natal", "RN"},
                                   {"Mossoró", "RN"},
                                   {"Fortaleza", "CE"},
                                   {"Juazeiro do Norte", "CE"},
                                   {"Salvador", "BA"},
                                   {"Feira de Santana", "BA"},
                                   {"Juazeiro", "BA"},
                                   {"Aracaju", "SE"}};
const char* const kProdutos[] = {"Poste",   "Laje",   "Tubo",   "Bloco", "Meio-fio", "Manilha", "Viga",
                                 "Pilar",   "Estaca", "Mourão", "Placa", "Canaleta", "Tampa",   "Anel",
                                 "Cruzeta", "Degrau", "Piso",   "Guia",  "Caixa",    "Grelha"};
const char* const kAcabamentos[] = {"simples", "armado", "reforçado", "leve", "duplo", "curvo", "liso", "vazado"};
const char* const kRuas[] = {"Rua da Aurora",     "Av. Conde da Boa Vista", "Rua do Sol",
                             "Av. Caxangá",       "Rua Imperial",           "Av. Norte",
                             "Rua da Palma",      "Estrada de Belém",       "Av. Recife",
                             "Rua Real da Torre", "Rua das Creoulas",       "Av. Agamenon Magalhães"};
const char* const kBairros[] = {"Boa Viagem", "Casa Forte", "Espinheiro", "Madalena", "Afogados",     "Imbiribeira",
                                "Várzea",     "Torre",      "Graças",     "Derby",    "Casa Amarela", "Pina"};
const char* const kHistoricosCaixa[] = {
    "Pagamento de fornecedor",          "Recebimento de cliente", "Vale transporte",
    "Compra de material de escritório", "Conta de energia",       "Conta de água",
    "Adiantamento de salário",          "Frete de entrega",       "Combustível",
    "Manutenção de betoneira",          "Venda no balcão",        "Depósito bancário"};
const char* const kHistoricosBanco[] = {"Pagamento a fornecedor", "Depósito de cliente",
                                        "Tarifa bancária",        "Transferência entre contas",
                                        "Folha de pagamento",     "Impostos",
                                        "Cheque compensado",      "Crédito de cobrança",
                                        "Aluguel do galpão",      "Seguro da frota"};

template <typename T, size_t N> const T& um(const T (&lista)[N], std::mt19937& r) {
    return lista[std::uniform_int_distribution<size_t>(0, N - 1)(r)];
}

QString u(const char* s) {
    return QString::fromUtf8(s);
}

QList<qint64> codigos(BancoDados& banco, const QString& sql) {
    QList<qint64> r;
    QSqlQuery q = banco.consulta(sql);
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

// What the rest of the generation needs of the catalog, by position in `produtos` (inputs first).
struct Catalogo {
    std::vector<qint64> produtos;
    std::vector<qint64> linhas;    // the product's line
    std::vector<qint64> unidades;  // the product's unit
    std::vector<qint64> vendaveis; // positions a sale may name: composites outside the free line
    int insumos = 0;
};

struct LinhaGerada {
    const char* nome;
    const char* singular;
};
const LinhaGerada kLinhasInsumo[] = {{"Agregados", "Agregado"},
                                     {"Cimentos", "Cimento"},
                                     {"Ferragens", "Ferro"},
                                     {"Mãos-de-Obra", "Serviço"},
                                     {"Aditivos para Concreto", "Aditivo"},
                                     {"Madeiras", "Madeira"},
                                     {"Formas e Moldes", "Forma"},
                                     {"Embalagens", "Embalagem"}};
const char* const kUnidadesInsumo[] = {"m3", "saco", "kg", "HH", "litro", "m3", "unid", "pacote"};
const LinhaGerada kLinhasProduto[] = {{LinhaPostes, "Poste"}, {LinhaLajes, "Laje"},       {"Tubos", "Tubo"},
                                      {"Blocos", "Bloco"},    {"Meios-fios", "Meio-fio"}, {"Manilhas", "Manilha"},
                                      {"Vigas", "Viga"},      {"Pilares", "Pilar"},       {"Estacas", "Estaca"},
                                      {"Mourões", "Mourão"},  {"Placas", "Placa"},        {LinhaAvulsa, "Peça avulsa"}};

Catalogo GeraCatalogo(BancoDados& banco, std::mt19937& r, const ContagemGerada& n, const std::vector<QString>& datas,
                      int dias) {
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(r); };
    auto chance = [&](int porCento) { return entre(1, 100) <= porCento; };
    auto moeda = [](qint64 centavos) { return QVariant::fromValue<qlonglong>(centavos * 100); };
    const QVariant sim(-1), nao(0);
    Catalogo cat;

    QHash<QString, qint64> unidade;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoUnidade, NomeUnidade FROM Unidades"));
        while (q.next())
            unidade.insert(q.value(1).toString(), q.value(0).toLongLong());
    }
    QHash<QString, qint64> padrao; // the products a new database starts with, by name
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, NomeProduto FROM Produtos"));
        while (q.next())
            padrao.insert(q.value(1).toString(), q.value(0).toLongLong());
    }

    // Lines: the five input lines of a new database, three more, and the product lines.
    Insercao linha(banco, "Linhas",
                   {"NomeLinha", "Insumo", "LucroRef", "Imposto", "Perda", "DataCriacao", "Atualizado", "Marca"});
    QList<qint64> linhasInsumo =
        codigos(banco, "SELECT CodigoLinha FROM Linhas WHERE Insumo <> 0 ORDER BY CodigoLinha");
    for (size_t i = size_t(linhasInsumo.size()); i < std::size(kLinhasInsumo); ++i)
        linhasInsumo << linha({u(kLinhasInsumo[i].nome), sim, 0.0, 0.0, 2.0, datas[0], sim, nao});
    std::vector<qint64> linhasProduto;
    for (const LinhaGerada& l : kLinhasProduto)
        linhasProduto.push_back(linha({u(l.nome), nao, 40.0, 18.0, 3.0, datas[0], sim, nao}));

    Insercao produto(banco, "Produtos",
                     {"CodigoLinha",
                      "NomeProduto",
                      "Unidade",
                      "Composto",
                      "Combinado",
                      "Essencial",
                      "Volume",
                      "Peso",
                      "CodigoTraco",
                      "Perda",
                      "Fisico",
                      "Reservado",
                      "Disponivel",
                      "SemDono",
                      "Minimo",
                      "PrecoCustoSemPerda",
                      "PrecoCustoComPerda",
                      "PrecoVendaComImposto",
                      "Lucro",
                      "Imposto",
                      "DataPrecoVenda",
                      "DataDuvavoza",
                      "Atualizado",
                      "Marca"});
    auto gravaProduto = [&](qint64 codigoLinha, const QString& nome, qint64 codigoUnidade, bool composto, qint64 traco,
                            double volume) {
        const qint64 custo = composto ? entre(2000, 250000) : entre(50, 8000);
        const double fisico = entre(0, 500);
        // registered the day its first price was set
        const QString& criado = datas[size_t(entre(0, dias))];
        cat.produtos.push_back(produto({codigoLinha,
                                        nome.left(32),
                                        codigoUnidade,
                                        composto ? sim : nao,
                                        nao,
                                        !composto && chance(10) ? sim : nao,
                                        volume,
                                        entre(5, 30000) / 10.0,
                                        traco,
                                        3.0,
                                        fisico,
                                        0.0,
                                        fisico,
                                        produtos::SemDonoPelaRegra(composto, fisico),
                                        double(entre(0, 50)),
                                        moeda(custo),
                                        moeda(custo * 103 / 100),
                                        moeda(custo * 165 / 100),
                                        40.0,
                                        18.0,
                                        criado,
                                        criado,
                                        sim,
                                        nao}));
        cat.linhas.push_back(codigoLinha);
        cat.unidades.push_back(codigoUnidade);
    };

    // Inputs: the first fifth, spread over the input lines.
    cat.insumos = n.produtos / 5;
    std::vector<qint64> aditivos;
    for (int i = 0; i < cat.insumos; ++i) {
        const size_t l = size_t(i) % std::size(kLinhasInsumo);
        gravaProduto(linhasInsumo[qsizetype(l)], QStringLiteral("%1 tipo %2").arg(u(kLinhasInsumo[l].singular)).arg(i),
                     unidade.value(u(kUnidadesInsumo[l])), false, 0, 0.0);
        if (l == 4) aditivos.push_back(cat.produtos.back());
    }
    // Composites: the first eighth of them in LinhaPostes, the next five twenty-fourths in
    // LinhaLajes, the last eighth in LinhaAvulsa (made of inputs and other composites, but no sale,
    // purchase or composition names them), the rest spread over the other lines. Each has a depth:
    // 1 is made of inputs only, d of inputs and composites of depth d - 1 (sometimes d - 2 too), so
    // the compositions nest up to four levels and never form a cycle. They are written shallowest
    // first, so every component exists before its users.
    // A mix's number is the counter of its first row, as the mix program's save gives it; the
    // mixes are written after the products, into an empty table, so the numbers are known now.
    std::vector<qint64> numeroTraco(size_t(std::max(0, n.tracos)) + 1, 0);
    for (int m = 1, codigo = 1; m <= n.tracos; codigo += VariantesTraco(m), ++m)
        numeroTraco[size_t(m)] = codigo;
    const int compostos = n.produtos - cat.insumos;
    const int porPonta = std::min(300, compostos / 8);
    const int lajes = std::min(500, compostos * 5 / 24);
    const size_t ultima = std::size(kLinhasProduto) - 1;
    struct Vaga {
        size_t linha;
        int nivel;
    };
    std::vector<Vaga> vagas;
    for (int k = 0; k < compostos; ++k) {
        const size_t l = k < porPonta                ? 0
                         : k < porPonta + lajes      ? 1
                         : k >= compostos - porPonta ? ultima
                                                     : 2 + size_t(k - porPonta - lajes) % (ultima - 2);
        const int sorte = entre(1, 100);
        int nivel = sorte <= 50 ? 1 : sorte <= 78 ? 2 : sorte <= 92 ? 3 : 4;
        if (l == ultima) nivel = std::min(nivel, 2);
        vagas.push_back({l, nivel});
    }
    std::stable_sort(vagas.begin(), vagas.end(), [](const Vaga& a, const Vaga& b) { return a.nivel < b.nivel; });
    std::vector<qint64> insumosTodos(cat.produtos.begin(), cat.produtos.end());
    for (auto it = padrao.cbegin(); it != padrao.cend(); ++it)
        insumosTodos.push_back(it.value());
    std::sort(insumosTodos.begin(), insumosTodos.end());
    std::vector<qint64> porNivel[5]; // composites that others may use, by depth
    Insercao componente(banco, "Composicao", {"CodigoProduto", "ProdComponente", "Quantidade"});
    for (size_t k = 0; k < vagas.size(); ++k) {
        const Vaga& v = vagas[k];
        const bool avulsa = v.linha == ultima;
        int nivel = v.nivel;
        while (nivel > 1 && porNivel[nivel - 1].empty())
            --nivel;
        const bool comTraco = chance(70) && n.tracos > 0;
        gravaProduto(linhasProduto[v.linha],
                     QStringLiteral("%1 %2 %3x%4 nº%5")
                         .arg(u(kLinhasProduto[v.linha].singular), u(um(kAcabamentos, r)))
                         .arg(entre(1, 12) * 10)
                         .arg(entre(1, 12) * 10)
                         .arg(cat.produtos.size()),
                     unidade.value(chance(85) ? QStringLiteral("unid") : QStringLiteral("metro")), true,
                     comTraco ? numeroTraco[size_t(entre(1, n.tracos))] : 0, comTraco ? entre(50, 4000) / 10.0 : 0.0);
        const qint64 codigo = cat.produtos.back();
        if (!insumosTodos.empty())
            for (int i = entre(2, 4); i > 0; --i)
                componente(
                    {codigo, insumosTodos[size_t(entre(0, int(insumosTodos.size()) - 1))], entre(1, 400) / 10.0});
        auto usaNivel = [&](int d) {
            const std::vector<qint64>& pool = porNivel[d];
            componente({codigo, pool[size_t(entre(0, int(pool.size()) - 1))], entre(1, 40) / 10.0});
        };
        if (nivel > 1) {
            for (int i = entre(1, 2); i > 0; --i)
                usaNivel(nivel - 1);
            if (nivel > 2 && chance(30)) usaNivel(nivel - 2);
        }
        if (avulsa) continue;
        porNivel[nivel].push_back(codigo);
        cat.vendaveis.push_back(qint64(cat.produtos.size() - 1));
    }
    if (cat.vendaveis.empty())
        for (size_t i = 0; i < cat.produtos.size(); ++i)
            cat.vendaveis.push_back(qint64(i));

    // The inputs the costing looks up by name or the mixes name, with their units ("m3", bags,
    // "ton", hours) and prices, and some stock; no draw, so the rest of the data stays the same.
    struct PrecoPadrao {
        const char* nome;
        const char* unidade;
        qint64 centavos;
    };
    const PrecoPadrao precosPadrao[] = {
        {"Areia Fina", "m3", 8500},    {"Areia Grossa", "m3", 9500}, {"Pedrisco", "m3", 11000},
        {"Pedra 0", "m3", 10800},      {"Pedra 1", "m3", 10500},     {"Pedra 2", "m3", 10200},
        {"Cimento 25", "saco", 2650},  {"Cimento 32", "saco", 2850}, {"Cimento 40", "ton", 62000},
        {"Cimento ARI", "saco", 3200}, {"Mão-de-Obra", "HH", 1250}};
    for (const PrecoPadrao& p : precosPadrao)
        banco.executa(
            QStringLiteral(
                "UPDATE Produtos SET Unidade = ?, PrecoCustoSemPerda = ?, PrecoCustoComPerda = ?, "
                "Perda = 3, Imposto = 0, Fisico = 100, Disponivel = 100, SemDono = 0 WHERE CodigoProduto = ?"),
            {unidade.value(u(p.unidade)), moeda(p.centavos), moeda(p.centavos * 103 / 100), padrao.value(u(p.nome))});

    // The concrete mixes: n.tracos names of one to five variants, the last one in use, the slump in
    // mm in Fator; gravel 2 and the additive only where the row names them; the materials' loose
    // and specific masses of common cement, sand and gravel. What the clerk types (a batch of one
    // bag of cement, the rest drawn per m3 and scaled to the bag, in kg or in litres as the
    // measurement says; the labour per m3) goes through the editor's recalculation and its save,
    // so every dosage, weight, proportion, strength and cost is the one the editor would store.
    const QString cimentos[] = {QStringLiteral("Cimento 25"), QStringLiteral("Cimento 32"),
                                QStringLiteral("Cimento 40"), QStringLiteral("Cimento ARI")};
    // the cement class of the mix's cement, as the editor's class box sets it from the cement
    const QString classes[] = {QStringLiteral("25"), QStringLiteral("32"), QStringLiteral("40"), QStringLiteral("ARI")};
    const std::array<QString, 7> massasBase = {QStringLiteral("3,1"),  QStringLiteral("1,43"), QStringLiteral("2,65"),
                                               QStringLiteral("1,2"),  QStringLiteral("2,7"),  QStringLiteral("1,38"),
                                               QString()};
    constexpr double kSaco = 50; // kg of cement in a batch
    for (int m = 1; m <= n.tracos; ++m) {
        const int variantes = VariantesTraco(m);
        const int fck = 10 + 5 * (m % 7);
        for (int v = 0; v < variantes; ++v) {
            // drawn in the order of the earlier generators, so the rest of the data stays the same
            entre(18000, 42000);
            const bool aditivo = !aditivos.empty() && chance(30);
            const int dosagem = entre(0, 2), textura = entre(0, 2), destino = entre(0, 3), umidade = entre(2, 6);
            const QString fator = QStringLiteral("%1").arg(entre(4, 16) * 10, 3, 10, QLatin1Char('0'));
            const QDate data = QDate::fromString(datas[size_t(entre(0, dias))], Qt::ISODate);
            entre(15, 30);
            entre(20, 40);
            const bool comGraudo2 = chance(50);
            const qint64 codAditivo = aditivo ? aditivos[size_t(entre(0, int(aditivos.size()) - 1))] : 0;
            entre(45, 65);
            const double cimento = double(entre(250, 450));
            const double fina = double(entre(300, 700)), grossa = double(entre(200, 500));
            const double brita1 = double(entre(800, 1100));
            const double sorteio2 = double(entre(0, 300));
            const double qdeAditivo = aditivo ? entre(10, 30) / 10.0 : 0.0;
            const double maoDeObra = entre(5, 20) / 10.0;
            entre(2200, 2500);

            tracos::TracoTela s;
            s.nome = QStringLiteral("Concreto fck %1 MPa - %2").arg(fck).arg(m);
            s.emUso = v == variantes - 1;
            s.fator = fator;
            s.reducaoAgua = QStringLiteral(""); // the reduction box left empty: a text, never NULL
            s.classe = classes[m % 4];
            s.dataDuvavoza = comum::Format(data, QStringLiteral("dd-mm-yyyy"));
            s.forma = dosagem;
            s.textura = textura;
            s.destino = destino;
            s.massas = massasBase;
            s.massas[6] = QString::number(umidade);
            s.perda = 5.0;
            s.nomeCimento = cimentos[m % 4];
            s.nomeGraudo1 = QStringLiteral("Pedra 1");
            if (comGraudo2) s.nomeGraudo2 = QStringLiteral("Pedra 2");
            if (aditivo)
                s.nomeAditivo1 =
                    banco.valor(QStringLiteral("SELECT NomeProduto FROM Produtos WHERE CodigoProduto = ?"), {codAditivo})
                        .toString();

            tracos::Trabalho t;
            tracos::ZerandoVariaveis(t);
            t.EspeAgregados = 2.65;
            double* massas[] = {&t.EspeCim, &t.AparCim, &t.EspeMiu, &t.AparMiu, &t.EspeGra, &t.AparGra};
            for (size_t i = 0; i < 6; ++i)
                *massas[i] = tracos::NumeroDigitado(s.massas[i]);
            t.UmidadeAreia = umidade / 100.0;
            const bool porMassa = dosagem == 0;
            const double aparentes[] = {t.AparCim, t.AparMiu, t.AparMiu, t.AparGra, t.AparGra};
            const double porMetro[] = {cimento, fina, grossa, brita1, comGraudo2 ? sorteio2 : 0.0};
            for (int i = 0; i < 5; ++i) {
                const double kg = porMetro[i] * kSaco / cimento;
                tracos::ValorTraco(t, i, porMassa) = porMassa ? kg : kg / aparentes[i];
            }
            // the grid shows one decimal and the editor reads the additive back from it
            t.TracoAditivoQde1 = aditivo ? std::max(0.1, std::round(qdeAditivo * kSaco / cimento * 10) / 10) : 0.0;
            t.MaodeObra = maoDeObra;

            tracos::CamposTraco campos;
            campos.EmInclusao = true;
            campos.OpcaoForma = dosagem;
            campos.OpcaoTextura = textura;
            for (int i = 0; i < 10; ++i)
                campos.TextoT[size_t(i)] = tracos::TextoGrade(tracos::ValorTraco(t, i, porMassa));
            campos.Cimento = s.nomeCimento;
            campos.Pedra1 = s.nomeGraudo1;
            campos.Pedra2 = s.nomeGraudo2;
            campos.Aditivo1 = s.nomeAditivo1;
            campos.Abatimento = fator;
            campos.Classe = s.classe;
            campos.Massas = s.massas;
            campos.Perdas = QStringLiteral("5");
            const tracos::TelaTraco tela = tracos::ReCalculo(banco, t, campos);
            tracos::LeRecalculo(tela, t, s);
            const tracos::GravacaoTraco g = tracos::GravaTraco(banco, s);
            if (g.situacao != tracos::SituacaoTraco::Gravado)
                throw comum::ErroBanco(3043, QStringLiteral("o traço %1 não foi gravado: %2").arg(m).arg(g.texto));
            if (v == 0 && g.codigo != numeroTraco[size_t(m)])
                throw comum::ErroBanco(3043, QStringLiteral("o traço %1 não recebeu o número esperado").arg(m));
        }
    }
    return cat;
}

// The fabrication and delivery orders of the sales and the stand-alone orders, drawn from their own
// seed after everything else, so the rest of the data stays what earlier generators made.
void GeraOrdens(BancoDados& banco, const ContagemGerada& n, const Catalogo& cat, const QDate& inicio, int dias,
                const std::vector<QString>& datas) {
    std::mt19937 r(20090901);
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(r); };
    const QVariant sim(-1), nao(0), nulo;

    struct Item {
        qint64 produto = 0;
        double qde = 0;
    };
    struct Pedido {
        qint64 codigo = 0;
        int dia = 0;
        std::vector<Item> itens;
    };
    std::vector<Pedido> pedidos;
    {
        QHash<qint64, size_t> posicao;
        QSqlQuery q =
            banco.consulta(QStringLiteral("SELECT Codigo, DataDocumento FROM Venda WHERE Venda <> 0 ORDER BY Codigo"));
        while (q.next()) {
            posicao.insert(q.value(0).toLongLong(), pedidos.size());
            const QDate data = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
            pedidos.push_back({q.value(0).toLongLong(), int(inicio.daysTo(data)), {}});
        }
        q = banco.consulta(
            QStringLiteral("SELECT Codigo, CodigoProduto, QdeComprada FROM VendaProdutos ORDER BY Codigo, rowid"));
        while (q.next()) {
            const auto it = posicao.constFind(q.value(0).toLongLong());
            if (it != posicao.cend()) pedidos[*it].itens.push_back({q.value(1).toLongLong(), q.value(2).toDouble()});
        }
    }
    // Exactly `quantos` of the orders (or all of them), spread evenly by selection sampling.
    auto escolhe = [&](int quantos) {
        std::vector<size_t> escolhidos;
        size_t falta = size_t(std::clamp(quantos, 0, int(pedidos.size())));
        for (size_t i = 0; i < pedidos.size() && falta > 0; ++i)
            if (std::uniform_int_distribution<size_t>(0, pedidos.size() - i - 1)(r) < falta) {
                escolhidos.push_back(i);
                --falta;
            }
        return escolhidos;
    };
    const auto antigo = [&](int dia) { return dia < dias - 90; };

    // Fabrication orders: one per chosen order with a row per item, part of some taken from free
    // stock; then the stand-alone ones. Numbered together in date order.
    struct Linha {
        qint64 produto = 0;
        double fabricar = 0, reservar = 0;
    };
    struct Ordem {
        int dia = 0;
        qint64 venda = 0;
        bool produzido = false;
        std::vector<Linha> linhas;
    };
    std::vector<Ordem> ordens;
    for (size_t i : escolhe(n.ordensFabrica)) {
        const Pedido& p = pedidos[i];
        Ordem o{std::min(p.dia + entre(0, 5), dias), p.codigo, antigo(p.dia), {}};
        for (const Item& it : p.itens) {
            const double reservar = entre(1, 100) <= 20 ? double(entre(1, std::max(1, int(it.qde)))) : 0.0;
            o.linhas.push_back({it.produto, std::max(0.0, it.qde - reservar), std::min(reservar, it.qde)});
        }
        ordens.push_back(std::move(o));
    }
    for (int i = 0; i < n.ordensAvulsas && !cat.vendaveis.empty(); ++i) {
        Ordem o{entre(std::max(0, dias - 365), dias), 0, false, {}};
        for (int k = entre(1, 20); k > 0; --k)
            o.linhas.push_back({cat.produtos[size_t(cat.vendaveis[size_t(entre(0, int(cat.vendaveis.size()) - 1))])],
                                double(entre(1, 50)), 0.0});
        ordens.push_back(std::move(o));
    }
    std::stable_sort(ordens.begin(), ordens.end(), [](const Ordem& a, const Ordem& b) { return a.dia < b.dia; });
    Insercao ordem(banco, "VendaOrdemFabrica", {"Codigo", "NumeroDocto", "DataEmissao", "Produzido"});
    Insercao fabricar(banco, "VendaFabricar", {"NumOrdem", "CodigoProduto", "QdeFabricar", "QdeReservar", "QdeFalta"});
    QString numero = QStringLiteral("FAA0000");
    for (const Ordem& o : ordens) {
        numero = comum::ProximoNumero(numero, QStringLiteral("F"));
        const qint64 num = ordem({o.venda, numero, datas[size_t(o.dia)], o.produzido ? sim : nao});
        for (const Linha& l : o.linhas)
            fabricar({num, l.produto, l.fabricar, l.reservar, o.produzido ? 0.0 : l.fabricar});
    }
    if (!ordens.empty()) banco.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimaOrdemFabricacao = ?"), {numero});

    // Delivery orders of one to five of an order's items, in turn, until the rows are all written.
    struct Entrega {
        int dia = 0;
        const Pedido* pedido = nullptr;
        int itens = 0;
    };
    std::vector<Entrega> entregas;
    int linhas = 0, vez = 0;
    for (size_t i : escolhe((n.linhasEntrega + 2) / 3)) {
        const Pedido& p = pedidos[i];
        const int itens = std::min({1 + vez++ % 5, int(p.itens.size()), n.linhasEntrega - linhas});
        if (itens <= 0) continue;
        entregas.push_back({std::min(p.dia + entre(3, 40), dias + 60), &p, itens});
        linhas += itens;
    }
    std::stable_sort(entregas.begin(), entregas.end(),
                     [](const Entrega& a, const Entrega& b) { return a.dia < b.dia; });
    Insercao entrega(
        banco, "VendaEntregas",
        {"Codigo", "CodigoProduto", "Produto", "NumeroDocto", "DataEntrega", "DataEmissao", "QdeEntregue", "Entregue"});
    numero = QStringLiteral("EAA0000");
    // Of the recent orders' delivery orders, some were confirmed already, a few for part of an item;
    // their items' delivered quantity and state follow the confirmed rows (old orders were delivered
    // whole). Its own stream, so the rows above stay as they were.
    std::mt19937 rc(20090903);
    auto chanceEntrega = [&](int porCento) { return std::uniform_int_distribution<int>(1, 100)(rc) <= porCento; };
    QHash<qint64, QHash<qint64, double>> confirmadas; // recent order -> product -> confirmed quantity
    for (const Entrega& e : entregas) {
        numero = comum::ProximoNumero(numero, QStringLiteral("E"));
        const bool antiga = antigo(e.pedido->dia);
        const bool feita = antiga || (e.dia < dias && chanceEntrega(40));
        // A part delivery leaves an item of the order undelivered: the sales and the payables save
        // tell an order whose every item came in part differently (delivered or not).
        const bool parte = !antiga && feita && chanceEntrega(30) && e.itens < int(e.pedido->itens.size());
        for (int k = 0; k < e.itens; ++k) {
            const Item& it = e.pedido->itens[size_t(k)];
            const double qde = parte ? std::max(1.0, std::floor(it.qde / 2)) : it.qde;
            entrega({e.pedido->codigo, it.produto, sim, numero, feita ? QVariant(datas[size_t(e.dia + 1)]) : nulo,
                     datas[size_t(e.dia)], qde, feita ? sim : nao});
            if (feita && !antiga) confirmadas[e.pedido->codigo][it.produto] += qde;
        }
    }
    for (auto p = confirmadas.cbegin(); p != confirmadas.cend(); ++p) {
        for (auto q = p->cbegin(); q != p->cend(); ++q)
            banco.executa(QStringLiteral("UPDATE VendaProdutos SET QdeEntregue = ?, Entregue = CASE WHEN ? >= "
                                         "QdeComprada THEN 1 WHEN ? > 0 THEN 2 ELSE 0 END "
                                         "WHERE Codigo = ? AND CodigoProduto = ?"),
                          {q.value(), q.value(), q.value(), p.key(), q.key()});
        banco.executa(QStringLiteral("UPDATE Venda SET Entregue = CASE WHEN EXISTS (SELECT 1 FROM VendaProdutos "
                                     "WHERE Codigo = ? AND COALESCE(Entregue, 0) <> 1) THEN 0 ELSE -1 END "
                                     "WHERE Codigo = ?"),
                      {p.key(), p.key()});
    }
    if (!entregas.empty()) banco.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimaOrdemEntrega = ?"), {numero});
}

// Production reports of three lines against the fabrication orders, from their own seed, after
// everything else: whole lines on the newest produced orders, part lines on open ones.
void GeraRelatoriosProducao(BancoDados& banco, const ContagemGerada& n, const QDate& inicio, int dias,
                            const std::vector<QString>& datas) {
    if (n.relatoriosProducao <= 0) return;
    std::mt19937 r(20090902);
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(r); };

    // One per order and product, as a report line names them; what the order owes is summed over
    // its rows of the product.
    struct Devido {
        QString numero;
        qint64 venda = 0;
        qint64 produto = 0;
        double fabricar = 0;
        int dia = 0;
        bool produzido = false;
    };
    std::vector<Devido> produzidos, abertos;
    {
        QSqlQuery q = banco.consulta(QStringLiteral(
            "SELECT o.NumeroDocto, o.Codigo, f.CodigoProduto, SUM(f.QdeFabricar), o.DataEmissao, o.Produzido "
            "FROM VendaOrdemFabrica o INNER JOIN VendaFabricar f ON f.NumOrdem = o.NumOrdem "
            "GROUP BY o.NumOrdem, f.CodigoProduto ORDER BY o.DataEmissao, o.NumOrdem, MIN(f.rowid)"));
        while (q.next()) {
            const QDate data = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
            Devido d{q.value(0).toString(), q.value(1).toLongLong(),  q.value(2).toLongLong(),
                     q.value(3).toDouble(), int(inicio.daysTo(data)), q.value(5).toInt() != 0};
            if (d.fabricar < 1) continue; // all of it taken from stock: nothing to make
            (d.produzido ? produzidos : abertos).push_back(d);
        }
    }

    struct Linha {
        const Devido* devido = nullptr;
        double qde = 0, falta = 0;
        int dia = 0;
    };
    const size_t total = size_t(n.relatoriosProducao) * 3;
    std::vector<Linha> linhas;
    // part of about a tenth of the lines on open orders: a product ordered more than once
    for (const Devido& d : abertos) {
        if (linhas.size() >= total / 10) break;
        if (d.fabricar < 2 || entre(1, 100) > 40) continue;
        const double qde = entre(1, int(d.fabricar) - 1);
        linhas.push_back({&d, qde, d.fabricar - qde, std::min(d.dia + entre(0, 20), dias)});
    }
    // the rest wholly made, on the newest produced orders
    for (size_t i = produzidos.size(); i-- > 0 && linhas.size() < total;) {
        const Devido& d = produzidos[i];
        linhas.push_back({&d, d.fabricar, 0.0, std::min(d.dia + entre(1, 30), dias)});
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.dia < b.dia; });

    Insercao cabecalho(
        banco, "VendaOrdemProd",
        {"NumeroDocto", "DataEmissao", "HomemConcreto", "HomemFerragem", "ConsumoCimento", "ConsumoFerragem", "Marca"});
    Insercao linha(banco, "VendaVedididu",
                   {"NumRelatorio", "CodigoProduto", "NumeroDocto", "QdeVedididu", "QdeFaltante"});
    QSqlQuery item(banco.conexao());
    // the sale item the save grows: its first row of the product
    if (!item.prepare(
            QStringLiteral("UPDATE VendaProdutos SET QdeProduzida = IFNULL(QdeProduzida, 0) + ? WHERE rowid = "
                           "(SELECT rowid FROM VendaProdutos WHERE Codigo = ? AND CodigoProduto = ? "
                           "ORDER BY rowid LIMIT 1)")))
        throw BancoDados::erroDe(item.lastError());
    QString numero = QStringLiteral("MAA0000");
    for (size_t k = 0; k + 2 < linhas.size(); k += 3) {
        numero = comum::ProximoNumero(numero, QStringLiteral("M"));
        const qint64 rel = cabecalho({numero, datas[size_t(linhas[k + 2].dia)], entre(2, 12), entre(1, 6),
                                      entre(200, 3000) / 1.0, entre(50, 1500) / 1.0, 0});
        for (size_t j = k; j < k + 3; ++j) {
            const Linha& l = linhas[j];
            linha({rel, l.devido->produto, l.devido->numero, l.qde, l.falta});
            if (!l.devido->produzido && l.devido->venda != 0) {
                item.bindValue(0, l.qde);
                item.bindValue(1, l.devido->venda);
                item.bindValue(2, l.devido->produto);
                if (!item.exec()) throw BancoDados::erroDe(item.lastError());
            }
        }
    }
    banco.executa(QStringLiteral("UPDATE DadosEmpresa SET UltimoRelVedididu = ?"), {numero});
}
// The stock of the open orders (the sales orders of the last 90 days and the stand-alone orders) as
// their commands left it, through the programs' own stock steps in the order an office takes them:
// the order's save reserves its items down their trees, a fabrication order serving part of an item
// from stock releases that part's components, a production line of the order moves its product and
// inputs, a confirmed delivery takes out what left the yard. An older sales order went through all
// of it and holds nothing any more.
void GeraReservas(BancoDados& banco, const QDate& inicio, int dias) {
    const QString desde = inicio.addDays(dias - 90).toString(Qt::ISODate);
    // The step once per product with the quantities the query gives summed, read whole before the
    // step changes the rows: every step moves the stock in proportion to its quantity, so one walk
    // of the total leaves what a walk per document would, at a fraction of the walks.
    auto cada = [&](const QString& sql, const QVariantList& valores, const std::function<void(qint64, double)>& passo) {
        std::vector<std::pair<qint64, double>> linhas;
        QHash<qint64, size_t> posicao;
        QSqlQuery q = banco.consulta(sql, valores);
        while (q.next()) {
            const qint64 produto = q.value(0).toLongLong();
            const auto it = posicao.constFind(produto);
            if (it == posicao.cend()) {
                posicao.insert(produto, linhas.size());
                linhas.emplace_back(produto, q.value(1).toDouble());
            } else {
                linhas[*it].second += q.value(1).toDouble();
            }
        }
        q.finish();
        for (const auto& [produto, qde] : linhas)
            passo(produto, qde);
    };
    cada(QStringLiteral("SELECT p.CodigoProduto, p.QdeComprada FROM VendaProdutos p JOIN Venda v ON v.Codigo = "
                        "p.Codigo WHERE v.Venda <> 0 AND v.DataDocumento >= ? ORDER BY p.Codigo, p.rowid"),
         {desde}, [&](qint64 produto, double qde) { vendas::ReservandoEstoque(banco, produto, qde, false); });
    cada(QStringLiteral("SELECT f.CodigoProduto, f.QdeReservar FROM VendaFabricar f JOIN VendaOrdemFabrica o ON "
                        "o.NumOrdem = f.NumOrdem JOIN Venda v ON v.Codigo = o.Codigo WHERE v.Venda <> 0 AND "
                        "v.DataDocumento >= ? AND f.QdeReservar > 0 ORDER BY f.rowid"),
         {desde}, [&](qint64 produto, double qde) { vendas::ServindoDoEstoque(banco, produto, qde, true); });
    cada(QStringLiteral("SELECT l.CodigoProduto, l.QdeVedididu FROM VendaVedididu l JOIN VendaOrdemFabrica o ON "
                        "o.NumeroDocto = l.NumeroDocto JOIN Venda v ON v.Codigo = o.Codigo WHERE v.Venda <> 0 AND "
                        "v.DataDocumento >= ? ORDER BY l.rowid"),
         {desde}, [&](qint64 produto, double qde) { producao::MovimentandoEstoque(banco, produto, qde, true, false); });
    // The stand-alone orders, all open: their save reserved their lines, their production lines
    // moved the stock as lines of no sale do.
    cada(QStringLiteral("SELECT f.CodigoProduto, f.QdeFabricar FROM VendaFabricar f JOIN VendaOrdemFabrica o ON "
                        "o.NumOrdem = f.NumOrdem WHERE o.Codigo = 0 AND o.Produzido = 0 ORDER BY f.rowid"),
         {}, [&](qint64 produto, double qde) { vendas::ReservandoEstoque(banco, produto, qde, false); });
    cada(QStringLiteral("SELECT l.CodigoProduto, l.QdeVedididu FROM VendaVedididu l JOIN VendaOrdemFabrica o ON "
                        "o.NumeroDocto = l.NumeroDocto WHERE o.Codigo = 0 AND o.Produzido = 0 ORDER BY l.rowid"),
         {}, [&](qint64 produto, double qde) { producao::MovimentandoEstoque(banco, produto, qde, true, true); });
    QList<pagar::TotalEntregue> entregues;
    cada(QStringLiteral("SELECT e.CodigoProduto, e.QdeEntregue FROM VendaEntregas e JOIN Venda v ON v.Codigo = "
                        "e.Codigo WHERE v.Venda <> 0 AND v.DataDocumento >= ? AND e.Entregue <> 0 ORDER BY e.rowid"),
         {desde}, [&](qint64 produto, double qde) {
             entregues << pagar::TotalEntregue{produto, qde};
         });
    pagar::PassesDeEstoque(banco, true, {}, entregues);
}

// The chart of accounts and three report definitions, from their own seed, after everything else.
void GeraPlanoContas(BancoDados& banco, const ContagemGerada& n) {
    std::mt19937 r(20090903);
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(r); };
    const QVariant nao(0);
    auto grupo = [&](const char* nome) {
        return banco.valor(QStringLiteral("SELECT Codigo FROM NivelCategoria2 WHERE Nome = ?"), {u(nome)}).toLongLong();
    };
    Insercao conta(banco, "NivelCategoria3", {"CodigoCategoria2", "Nome"});
    Insercao item(banco, "NivelCategoria4", {"CodigoCategoria3", "Nome", "CodigoProduto", "Marca"});

    // The rows the sales and purchases make: a Conta per line, an item tied to each product.
    const qint64 rezove = grupo("Rezove Produtos"), fornecedores = grupo("Fornecedores Insumos");
    std::vector<std::pair<qint64, qint64>> linhas; // (Conta, its line)
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoLinha, NomeLinha, Insumo FROM Linhas "
                                                    "ORDER BY CodigoLinha"));
        while (q.next()) {
            const qint64 pai = q.value(2).toInt() != 0 ? fornecedores : rezove;
            linhas.emplace_back(conta({pai, q.value(1).toString()}), q.value(0).toLongLong());
        }
    }
    for (const auto& [codigoConta, codigoLinha] : linhas) {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT CodigoProduto, NomeProduto FROM Produtos "
                                                    "WHERE CodigoLinha = ? ORDER BY CodigoProduto"),
                                     {codigoLinha});
        while (q.next())
            item({codigoConta, q.value(1).toString(), q.value(0).toLongLong(), nao});
    }

    // Accounts of the other Grupos: two to six Contas each, the items spread over them.
    static const char* const nomesContas[] = {"Outros",     "Diversos",  "Matriz",      "Filial",      "Obras",
                                              "Escritório", "Galpão",    "Frota",       "Pessoal",     "Manutenção",
                                              "Serviços",   "Materiais", "Contratos",   "Impostos",    "Tarifas",
                                              "Aluguéis",   "Seguros",   "Consultoria", "Treinamento", "Eventos"};
    static const char* const nomesItens[] = {"Pagamento", "Recebimento",  "Reembolso", "Taxa",   "Parcela",
                                             "Ajuste",    "Adiantamento", "Repasse",   "Multa",  "Juros",
                                             "Desconto",  "Estorno",      "Comissão",  "Prêmio", "Doação",
                                             "Cota",      "Mensalidade",  "Anuidade",  "Frete",  "Cópia"};
    std::vector<qint64> contas;
    {
        QSqlQuery q = banco.consulta(QStringLiteral("SELECT Codigo FROM NivelCategoria2 WHERE Codigo NOT IN (?, ?) "
                                                    "AND coalesce(Travado, 0) = 0 ORDER BY Codigo"),
                                     {rezove, fornecedores});
        std::vector<qint64> grupos;
        while (q.next())
            grupos.push_back(q.value(0).toLongLong());
        for (qint64 g : grupos) {
            const int quantas = entre(2, 6);
            std::vector<int> usados;
            for (int k = 0; k < quantas; ++k) {
                int nome = entre(0, int(std::size(nomesContas)) - 1);
                while (std::find(usados.begin(), usados.end(), nome) != usados.end())
                    nome = (nome + 1) % int(std::size(nomesContas));
                usados.push_back(nome);
                contas.push_back(conta({g, u(nomesContas[nome])}));
            }
        }
    }
    for (int i = 0; i < n.itensAvulsos && !contas.empty(); ++i)
        item({contas[size_t(entre(0, int(contas.size()) - 1))],
              QStringLiteral("%1 %2").arg(u(um(nomesItens, r))).arg(i + 1), 0, nao});

    // The report definitions: every node of a chosen branch "Todos" (3), its ancestors "Alguns" (2).
    Insercao relatorio(banco, "Relatorios", {"NomeRelatorio"});
    Insercao no(banco, "RelatorioItens", {"CodigoRelatorio", "Nivel", "CodigoConta", "Imagem"});
    // The branch of `codigo` at `nivel` (every node below it) marked "Todos".
    auto ramo = [&](qint64 rel, int nivel, qint64 codigo) {
        no({rel, QStringLiteral("N%1").arg(nivel), codigo, 3});
        QList<qint64> pais{codigo};
        for (int k = nivel + 1; k <= 4 && !pais.isEmpty(); ++k) {
            QList<qint64> filhos;
            for (qint64 pai : pais) {
                QSqlQuery q = banco.consulta(
                    QStringLiteral("SELECT Codigo FROM NivelCategoria%1 WHERE CodigoCategoria%2 = ? ORDER BY Codigo")
                        .arg(k)
                        .arg(k - 1),
                    {pai});
                while (q.next())
                    filhos << q.value(0).toLongLong();
            }
            for (qint64 f : filhos)
                no({rel, QStringLiteral("N%1").arg(k), f, 3});
            pais = filhos;
        }
    };
    const qint64 todas = relatorio({u(RelatorioTodasContas)});
    no({todas, QStringLiteral("NI"), 0, 3});
    for (qint64 c0 : codigos(banco, QStringLiteral("SELECT Codigo FROM NivelCategoria0 ORDER BY Codigo")))
        ramo(todas, 0, c0);
    auto parcial = [&](const char* nome, int nivel, qint64 codigo) {
        const qint64 rel = relatorio({u(nome)});
        no({rel, QStringLiteral("NI"), 0, 2});
        // the ancestors of the branch, from the top
        QList<QPair<int, qint64>> acima;
        qint64 atual = codigo;
        for (int k = nivel; k > 0; --k) {
            atual = banco
                        .valor(QStringLiteral("SELECT CodigoCategoria%1 FROM NivelCategoria%2 WHERE Codigo = ?")
                                   .arg(k - 1)
                                   .arg(k),
                               {atual})
                        .toLongLong();
            acima.prepend({k - 1, atual});
        }
        for (const auto& [k, c] : acima)
            no({rel, QStringLiteral("N%1").arg(k), c, 2});
        ramo(rel, nivel, codigo);
    };
    parcial("Vendas de Produtos", 2, rezove);
    parcial("Despesas de Pessoal", 1,
            banco.valor(QStringLiteral("SELECT Codigo FROM NivelCategoria1 WHERE Nome = ?"), {u("Despesas de Pessoal")})
                .toLongLong());
}

// The tool warehouse, from its own seed, after everything else: tools of a few dozen kinds (names
// repeat, asset numbers do not), employees of unique names, and the lendings of each tool one after
// the other back from three weeks before the reference day; the open ones began in the last three
// weeks and their tools name the borrower in Usuario.
void GeraAlmoxarifado(BancoDados& banco, const ContagemGerada& n, const std::vector<QString>& datas, int dias) {
    std::mt19937 r(20090904);
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(r); };
    const QVariant sim(-1), nao(0), nulo;
    static const char* const tipos[] = {"Furadeira de impacto",
                                        "Martelete rompedor",
                                        "Betoneira 400 l",
                                        "Vibrador de imersão",
                                        "Serra circular",
                                        "Esmerilhadeira",
                                        "Nível a laser",
                                        "Trena 50 m",
                                        "Carrinho de mão",
                                        "Pá quadrada",
                                        "Enxada",
                                        "Colher de pedreiro",
                                        "Desempenadeira",
                                        "Marreta 5 kg",
                                        "Alicate universal",
                                        "Chave de grifo",
                                        "Talhadeira",
                                        "Escada de 7 degraus",
                                        "Andaime tubular",
                                        "Gerador a gasolina",
                                        "Compressor de ar",
                                        "Lixadeira orbital",
                                        "Policorte",
                                        "Máquina de solda",
                                        "Forma metálica",
                                        "Prumo de face",
                                        "Régua de alumínio",
                                        "Serrote",
                                        "Martelo de unha",
                                        "Parafusadeira",
                                        "Macaco hidráulico",
                                        "Talha manual",
                                        "Cortador de piso",
                                        "Mangueira de nível",
                                        "Lavadora de pressão",
                                        "Extensão elétrica",
                                        "Chave de boca",
                                        "Torquês",
                                        "Capacete",
                                        "Cinto de segurança"};
    static const char* const notas[] = {"Cabo trocado", "Veio com maleta", "Falta uma broca",
                                        "Revisado",     "Pintura gasta",   "Garantia de um ano"};

    Insercao funcionario(banco, "AlmoFunc", {"Nome", "Marca"});
    std::vector<qint64> funcionarios;
    QSet<QString> nomes;
    while (int(funcionarios.size()) < n.funcionariosAlmox) {
        QString nome = u(um(kNomes, r)) + QLatin1Char(' ') + u(um(kSobrenomes, r));
        if (nomes.contains(nome.toLower())) nome += QLatin1Char(' ') + u(um(kSobrenomes, r));
        if (nomes.contains(nome.toLower())) continue;
        nomes.insert(nome.toLower());
        funcionarios.push_back(funcionario({nome, nao}));
    }

    Insercao bem(banco, "AlmoBens",
                 {"Nome", "CodigoPatrimonio", "DataCompra", "Estado", "Anotacoes", "Usuario", "Marca"});
    std::vector<qint64> bens;
    for (int i = 0; i < n.ferramentas; ++i) {
        const int sorte = entre(1, 100);
        bens.push_back(bem({u(um(tipos, r)), QStringLiteral("PT-%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                            entre(1, 10) == 1 ? nulo : QVariant(datas[size_t(entre(0, dias))]),
                            sorte <= 30   ? 0
                            : sorte <= 92 ? 1
                                          : 2,
                            entre(1, 5) == 1 ? QVariant(u(um(notas, r))) : nulo, 0, nao}));
    }
    if (bens.empty() || funcionarios.empty()) return;

    struct Lending {
        qint64 bem, func;
        int saida, volta; // day indexes; volta -1 while open
    };
    std::vector<Lending> lendings;
    // The open ones: distinct tools, out since up to three weeks.
    std::vector<size_t> ordem(bens.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::shuffle(ordem.begin(), ordem.end(), r);
    const int abertos = std::min(n.emprestimosAbertos, int(bens.size()));
    QSqlQuery detentor(banco.conexao());
    if (!detentor.prepare(QStringLiteral("UPDATE AlmoBens SET Usuario = ? WHERE Codigo = ?")))
        throw BancoDados::erroDe(detentor.lastError());
    for (int k = 0; k < abertos; ++k) {
        const qint64 b = bens[ordem[size_t(k)]];
        const qint64 f = funcionarios[size_t(entre(0, int(funcionarios.size()) - 1))];
        lendings.push_back({b, f, dias - entre(0, 20), -1});
        detentor.bindValue(0, f);
        detentor.bindValue(1, b);
        if (!detentor.exec()) throw BancoDados::erroDe(detentor.lastError());
    }
    // The returned ones: each tool's lendings back to back, the newest returned three weeks ago or
    // earlier; a tool lent often reaches past the 60 days the start keeps.
    std::vector<std::vector<int>> porBem(bens.size());
    const int devolvidos = std::max(0, n.emprestimos - abertos);
    std::vector<int> quantos(bens.size(), 0);
    for (int k = 0; k < devolvidos; ++k)
        ++quantos[size_t(entre(0, int(bens.size()) - 1))];
    for (size_t i = 0; i < bens.size(); ++i) {
        int fim = dias - 21 - entre(0, 3);
        for (int k = 0; k < quantos[i] && fim > 0; ++k) {
            const int saida = std::max(0, fim - entre(0, 7));
            lendings.push_back({bens[i], funcionarios[size_t(entre(0, int(funcionarios.size()) - 1))], saida, fim});
            fim = saida - entre(1, 10);
        }
    }
    // Codes in the order the lendings were typed: by the day the tool went out.
    std::stable_sort(lendings.begin(), lendings.end(),
                     [](const Lending& a, const Lending& b) { return a.saida < b.saida; });
    Insercao emprestimo(banco, "AlmoEntr",
                        {"CodigoBens", "CodigoFunc", "DataEmprestimo", "DataRetorno", "Funcionando", "Marca"});
    for (const Lending& l : lendings)
        emprestimo({l.bem, l.func, datas[size_t(l.saida)], l.volta < 0 ? nulo : QVariant(datas[size_t(l.volta)]),
                    entre(1, 20) == 1 ? nao : sim, nao});
}

} // namespace

void GeraBancoMovimentado(const QString& arquivo, const ContagemGerada& n) {
    QFile::remove(arquivo);
    {
        // The blank database dates its company record and default rows with the clock's day: the
        // reference day, whoever generates (a benchmark with the fake clock or one with the real).
        comum::teste::RelogioFalso diaDeReferencia;
        comum::Relogio* relogio = comum::servicos().relogio;
        comum::servicos().relogio = &diaDeReferencia;
        try {
            esquema::CriaBancoEmBranco(arquivo, QStringLiteral(SUITE_BANCOS_TXT));
        } catch (...) {
            comum::servicos().relogio = relogio;
            throw;
        }
        comum::servicos().relogio = relogio;
    }
    auto banco = BancoDados::abre(arquivo);
    std::mt19937 r(20090831);
    auto entre = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(r); };
    auto chance = [&](int porCento) { return entre(1, 100) <= porCento; };
    // Three years of business up to the reference day; dates are written as ISO text.
    const QDate fim(2009, 8, 31), inicio = fim.addYears(-n.anos).addDays(1);
    const int dias = int(inicio.daysTo(fim));
    std::vector<QString> datas;
    for (int i = 0; i <= dias + 120; ++i)
        datas.push_back(inicio.addDays(i).toString(Qt::ISODate));
    auto moeda = [](qint64 centavos) { return QVariant::fromValue<qlonglong>(centavos * 100); };
    const QVariant sim(-1), nao(0), nulo;

    comum::Transacao t(*banco);

    // Cities, people of the four kinds.
    Insercao cidade(*banco, "Cidades", {"Nome", "Estado", "Marca"});
    QList<qint64> cidades;
    for (const auto& c : kCidades)
        cidades << cidade({u(c[0]), u(c[1]), nao});
    Insercao pessoa(*banco, "Clientes",
                    {"Tipo", "Nome", "Atividade", "PessoaFisica", "Restricao", "Fone", "CGC", "Email", "EndCom",
                     "BairroCom", "CepCom", "CidadeCom", "EstadoCom", "ContatoCom", "AtrasoMedio", "Ativo", "Marca"});
    QList<qint64> porTipo[4];
    QHash<QString, int> nomesTomados;
    for (int i = 0; i < n.clientes; ++i) {
        const int tipo = i % 100 < 85 ? 0 : i % 100 < 95 ? 1 : i % 100 < 98 ? 2 : 3;
        const bool fisica = tipo != 1 && chance(60);
        QString nome =
            fisica || tipo >= 2
                ? QStringLiteral("%1 %2 %3").arg(u(um(kNomes, r)), u(um(kSobrenomes, r)), u(um(kSobrenomes, r)))
                : QStringLiteral("%1 %2 %3 Ltda").arg(u(um(kEmpresas, r)), u(um(kRegioes, r)), u(um(kSobrenomes, r)));
        nome = nome.left(42);
        // the people program refuses a second person of a kind with a name already taken (letter
        // case aside): a repeated draw takes its number
        const QString chave = QString::number(tipo) + QLatin1Char(' ') + nome.toLower();
        if (const int vez = ++nomesTomados[chave]; vez > 1) {
            const QString sufixo = QStringLiteral(" %1").arg(vez);
            nome = nome.left(42 - int(sufixo.size())).trimmed() + sufixo;
        }
        const int ic = entre(0, int(std::size(kCidades)) - 1);
        const QString cgc = fisica ? QStringLiteral("%1.%2.%3-%4")
                                         .arg(entre(100, 999))
                                         .arg(entre(100, 999))
                                         .arg(entre(100, 999))
                                         .arg(entre(10, 99))
                                   : QStringLiteral("%1.%2.%3/0001-%4")
                                         .arg(entre(10, 99))
                                         .arg(entre(100, 999))
                                         .arg(entre(100, 999))
                                         .arg(entre(10, 99));
        porTipo[tipo] << pessoa({tipo, nome, 0, fisica ? sim : nao, chance(3) ? sim : nao,
                                 QStringLiteral("(81) 3%1-%2").arg(entre(100, 999)).arg(entre(1000, 9999)), cgc,
                                 QStringLiteral("contato%1@exemplo.com.br").arg(i),
                                 QStringLiteral("%1, %2").arg(u(um(kRuas, r))).arg(entre(1, 3000)), u(um(kBairros, r)),
                                 QStringLiteral("5%1-%2").arg(entre(1000, 9999)).arg(entre(100, 999)), cidades[ic],
                                 u(kCidades[ic][1]), u(um(kNomes, r)), entre(0, 30), chance(95) ? sim : nao, nao});
    }

    // The catalog: input lines and product lines, 3,000 products and inputs, the concrete mixes and
    // nested compositions.
    const Catalogo cat = GeraCatalogo(*banco, r, n, datas, dias);
    const std::vector<qint64>& produtos = cat.produtos;
    const int insumos = cat.insumos;
    auto unidadeDe = [&](qint64 i) { return cat.unidades[size_t(i)]; };

    // Prices and costs as the products program's price update leaves them: inputs through the
    // price chain, every mix variant at its cost per m3, composites from their mix and components.
    produtos::AtualizaTodosPrecos(*banco, fim);
    struct PrecoAtual {
        comum::Moeda venda; // PrecoRezovEemImposto, what a sale item is priced at
        comum::Moeda custo; // PrecoCustoSemPerda, what a purchase pays
        double custoComPerda = 0;
        double imposto = 0;
    };
    std::vector<PrecoAtual> atuais(produtos.size());
    {
        QHash<qint64, size_t> posicao;
        for (size_t k = 0; k < produtos.size(); ++k)
            posicao.insert(produtos[k], k);
        QSqlQuery q = banco->consulta(QStringLiteral("SELECT CodigoProduto, PrecoRezovEemImposto, PrecoCustoSemPerda, "
                                                     "PrecoCustoComPerda, Imposto FROM Produtos"));
        while (q.next()) {
            const auto it = posicao.constFind(q.value(0).toLongLong());
            if (it == posicao.cend()) continue;
            atuais[*it] = {comum::Moeda::doBanco(q.value(1)), comum::Moeda::doBanco(q.value(2)),
                           q.value(3).isNull() ? 0.0 : q.value(3).toDouble(), q.value(4).toDouble()};
        }
    }

    // Sales with items and instalments, as the sales save writes them: each item at its product's
    // price and tax, the total the items' values, the instalments the schedule of the condition
    // (three equal thirds at 30, 60 and 90 days) over the total with the freight. Only orders are
    // settled, produced and delivered.
    Insercao venda(
        *banco, "Venda",
        {"NumeroDocumento", "NumeroDocOrigem", "DataDocumento", "CodigoCliente", "Historico",    "Venda",
         "Endereco",        "Bairro",          "Cidade",        "Estado",        "TempoEntrega", "LocalEntrega",
         "DataValidade",    "CodigoVendedor",  "Encarregado",   "FoneContato",   "ValorTotal",   "TaxaJuro",
         "Entrada",         "Parcela1",        "Parcela2",      "Parcela3",      "Parcela4",     "TaxaParcela1",
         "TaxaParcela2",    "TaxaParcela3",    "TaxaParcela4",  "TaxaParcela5",  "Desconto",     "Acrescimo",
         "Frete",           "Fator",           "Entregue",      "Quitado",       "Perdido",      "Marca"});
    Insercao item(*banco, "VendaProdutos",
                  {"Codigo", "Produto", "CodigoProduto", "CodigoSetor", "CodigoUnidade", "PrecoUnit", "PrecoCusto",
                   "QdeComprada", "QdeEntregue", "QdeProduzida", "Produzido", "Entregue"});
    Insercao parcela(*banco, "VendaPagamentos",
                     {"Codigo", "DataVencto", "DataPagto", "NumeroDup", "CodigoBanco", "NumeroCheque", "ValorPagto",
                      "ValorMora", "Pagou"});
    const QList<qint64>& clientes = porTipo[0];
    const QList<qint64>& vendedores = porTipo[2];
    vendas::CondicaoPagamento condicao;
    condicao.Dias = {30, 60, 90, 0};
    condicao.Percentuais = {0, 100.0 / 3, 100.0 / 3, 100.0 / 3, 0};
    for (int i = 0; i < n.vendas; ++i) {
        const int dia = int(qint64(i) * dias / std::max(1, n.vendas)); // sales arrive in date order
        const QString numero = QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'));
        const int ic = entre(0, int(std::size(kCidades)) - 1);
        qint64 itens[5], qdes[5];
        comum::Moeda total;
        for (int k = 0; k < 5; ++k) {
            itens[k] = cat.vendaveis[size_t(entre(0, int(cat.vendaveis.size()) - 1))];
            qdes[k] = entre(1, 40);
            const PrecoAtual& p = atuais[size_t(itens[k])];
            total += vendas::ValorDoItem(double(qdes[k]), p.venda, p.imposto);
        }
        const bool antiga = dia < dias - 90;
        const QDate data = inicio.addDays(dia);
        // drawn in the order of the earlier generators, so the rest of the data stays the same
        const qint64 cliente = clientes[entre(0, int(clientes.size()) - 1)];
        const QString historico = QStringLiteral("Pedido %1 - obra em %2").arg(numero, u(kCidades[ic][0]));
        const bool pedido = chance(80);
        const QString endereco = QStringLiteral("%1, %2").arg(u(um(kRuas, r))).arg(entre(1, 3000));
        const QString bairro = u(um(kBairros, r));
        const int prazo = entre(5, 60), local = entre(0, 1);
        const qint64 vendedor = vendedores[entre(0, int(vendedores.size()) - 1)];
        const QString encarregado = u(um(kNomes, r));
        const QString fone = QStringLiteral("(81) 9%1-%2").arg(entre(100, 999)).arg(entre(1000, 9999));
        const comum::Moeda frete = comum::Moeda::deCentavos(entre(0, 50000));
        const comum::Moeda documento = total + frete;
        const vendas::Cronograma plano = vendas::CalculoPagto(data, documento, condicao, 1.0);
        // the first instalment of half the recent orders is paid; quotes are paid nothing
        QList<bool> pagas;
        QList<vendas::LinhaPaga> linhasPagas;
        for (const vendas::Parcela& pc : plano.parcelas) {
            const bool paga = antiga || (pc.Sequencia == 1 && chance(50));
            pagas << (pedido && paga);
            linhasPagas << vendas::LinhaPaga{pedido && paga ? pc.TextoVencto() : QString(), pc.ValorPagto};
        }
        const bool entregue = pedido && antiga;
        const qint64 codigo = venda({numero,
                                     QString(7, QLatin1Char(' ')),
                                     data,
                                     cliente,
                                     historico,
                                     pedido ? sim : nao,
                                     endereco,
                                     bairro,
                                     cidades[ic],
                                     u(kCidades[ic][1]),
                                     prazo,
                                     local,
                                     datas[size_t(dia + 15)],
                                     vendedor,
                                     encarregado,
                                     fone,
                                     total.paraBanco(),
                                     0.0,
                                     nao,
                                     condicao.Dias[0],
                                     condicao.Dias[1],
                                     condicao.Dias[2],
                                     condicao.Dias[3],
                                     condicao.Percentuais[0],
                                     condicao.Percentuais[1],
                                     condicao.Percentuais[2],
                                     condicao.Percentuais[3],
                                     condicao.Percentuais[4],
                                     comum::Moeda().paraBanco(),
                                     comum::Moeda().paraBanco(),
                                     frete.paraBanco(),
                                     1.0,
                                     entregue ? sim : nao,
                                     pedido && vendas::Quitado(linhasPagas, documento) ? sim : nao,
                                     nao,
                                     nao});
        for (int k = 0; k < 5; ++k) {
            const PrecoAtual& p = atuais[size_t(itens[k])];
            const double qde = double(qdes[k]);
            item({codigo, sim, produtos[size_t(itens[k])], cat.linhas[size_t(itens[k])], unidadeDe(itens[k]),
                  p.venda.paraDouble(), p.custoComPerda, qde, entregue ? qde : 0.0, entregue ? qde : 0.0,
                  entregue ? sim : nao, entregue ? vendas::TudoEntregue : vendas::NadaEntregue});
        }
        for (qsizetype k = 0; k < plano.parcelas.size(); ++k) {
            const vendas::Parcela& pc = plano.parcelas[k];
            parcela({codigo, pc.DataVencto, pagas[k] ? QVariant(pc.DataVencto) : nulo,
                     QStringLiteral("%1/%2").arg(numero).arg(pc.Sequencia), 0, QString(), pc.ValorPagto.paraBanco(),
                     comum::Moeda().paraBanco(), pagas[k] ? sim : nao});
        }
    }

    // Purchases with items and instalments.
    Insercao compra(*banco, "Compra",
                    {"NumeroDocumento", "DataDocumento", "CodigoFornecedor", "ValorTotal", "Historico",
                     "CodigoComprador", "NumeroRequisicao", "Entregue", "Quitado", "Perdido", "Marca"});
    Insercao itemCompra(*banco, "CompraProdutos",
                        {"Codigo", "Produto", "CodigoProduto", "CodigoSetor", "CodigoUnidade", "PrecoUnit",
                         "QdeComprada", "QdeEntregue", "Entregue"});
    Insercao entregaCompra(
        *banco, "CompraEntregas",
        {"Codigo", "CodigoProduto", "Produto", "NumeroDocto", "DataEntrega", "QdeEntregue", "Entregue"});
    // Deliveries have their own stream, so the data generated after them stays as it was.
    std::mt19937 re(20090902);
    auto entreEntrega = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(re); };
    Insercao parcelaCompra(*banco, "CompraPagamentos",
                           {"Codigo", "DataVencto", "DataPagto", "NumeroDup", "ValorPagto", "ValorMora", "Pagou"});
    const QList<qint64>& fornecedores = porTipo[1];
    const QList<qint64>& compradores = porTipo[3];
    for (int i = 0; i < n.compras; ++i) {
        const int dia = int(qint64(i) * dias / std::max(1, n.compras));
        const QString numero = QStringLiteral("NF %1").arg(entre(1, 999999));
        // the inputs at their cost; the total shown and saved in whole cents, the two instalments
        // adding up to it
        comum::Moeda itens;
        const qint64 insumo[3] = {entre(0, insumos - 1), entre(0, insumos - 1), entre(0, insumos - 1)};
        const int qde = entre(10, 500);
        for (qint64 k : insumo)
            itens += comum::Moeda::deDouble(atuais[size_t(k)].custo.paraDouble() * qde);
        const comum::Moeda total = vendas::ValorMostrado(itens);
        const comum::Moeda metade = vendas::ValorMostrado(comum::Moeda::deDouble(total.paraDouble() / 2));
        const comum::Moeda partes[2] = {metade, total - metade};
        const bool antiga = dia < dias - 60;
        // Old purchases arrived whole, some in two loads; of the recent ones a third is still to come,
        // a third came in part and a third whole.
        const int chegou = antiga ? 2 : entreEntrega(0, 2); // 0 nothing, 1 part, 2 all
        const qint64 codigo =
            compra({numero, datas[size_t(dia)], fornecedores[entre(0, int(fornecedores.size()) - 1)], total.paraBanco(),
                    QStringLiteral("Compra de insumos %1").arg(u(um(kProdutos, r))),
                    compradores[entre(0, int(compradores.size()) - 1)], QStringLiteral("RQ%1").arg(i + 1),
                    chegou == 2 ? sim : nao, antiga ? sim : nao, nao, nao});
        // One delivered total per product: a product listed twice counts both rows' deliveries.
        QHash<qint64, double> entregue;
        for (qint64 k : insumo) {
            if (chegou == 0) break;
            const QString nota = QStringLiteral("R%1").arg(codigo);
            const int chega = std::min(dia + entreEntrega(1, 10), dias);
            if (chegou == 1) {
                entregaCompra({codigo, produtos[size_t(k)], sim, nota, datas[size_t(chega)], double(qde / 2), sim});
                entregue[k] += qde / 2;
            } else if (entreEntrega(1, 100) <= 20) {
                entregaCompra({codigo, produtos[size_t(k)], sim, nota, datas[size_t(chega)], double(qde / 2), sim});
                entregaCompra({codigo, produtos[size_t(k)], sim, nota + QStringLiteral("B"),
                               datas[size_t(std::min(chega + 7, dias))], double(qde - qde / 2), sim});
                entregue[k] += qde;
            } else {
                entregaCompra({codigo, produtos[size_t(k)], sim, nota, datas[size_t(chega)], double(qde), sim});
                entregue[k] += qde;
            }
        }
        for (qint64 k : insumo) {
            const double e = entregue.value(k);
            itemCompra({codigo, sim, produtos[size_t(k)], cat.linhas[size_t(k)], unidadeDe(k),
                        atuais[size_t(k)].custo.paraDouble(), double(qde), e,
                        e >= qde ? 1
                        : e > 0  ? 2
                                 : 0});
        }
        for (int p = 0; p < 2; ++p)
            parcelaCompra({codigo, datas[size_t(dia + 28 * (p + 1))],
                           antiga ? QVariant(datas[size_t(dia + 28 * (p + 1))]) : nulo,
                           QStringLiteral("%1-%2").arg(numero).arg(p + 1).left(13), partes[p].paraBanco(), moeda(0),
                           antiga ? sim : nao});
    }

    // Cash book and bank movements.
    const QList<qint64> categorias = codigos(*banco, "SELECT Codigo FROM NivelCategoria2");
    auto categoria = [&] {
        return categorias.isEmpty() ? qint64(0) : categorias[entre(0, int(categorias.size()) - 1)];
    };
    // A bank movement's category: a level-2 row under a group of its family (1 receipts, 2
    // expenses), the first of its name there under the first group of its name, as the register
    // finds them by name.
    QList<qint64> categoriasFamilia[2];
    for (int f = 0; f < 2; ++f)
        categoriasFamilia[f] = codigos(
            *banco,
            QStringLiteral("SELECT c2.Codigo FROM NivelCategoria2 c2 JOIN NivelCategoria1 c1 ON c1.Codigo = "
                           "c2.CodigoCategoria1 WHERE c1.CodigoCategoria0 = %1 "
                           "AND c2.Codigo = (SELECT MIN(x.Codigo) FROM NivelCategoria2 x WHERE x.CodigoCategoria1 = "
                           "c2.CodigoCategoria1 AND x.Nome = c2.Nome) "
                           "AND c1.Codigo = (SELECT MIN(y.Codigo) FROM NivelCategoria1 y WHERE y.CodigoCategoria0 = "
                           "c1.CodigoCategoria0 AND y.Nome = c1.Nome) ORDER BY c2.Codigo")
                .arg(f + 1));
    auto categoriaBanco = [&](bool receita) {
        const QList<qint64>& lista = categoriasFamilia[receita ? 0 : 1];
        return lista.isEmpty() ? qint64(0) : lista[entre(0, int(lista.size()) - 1)];
    };
    Insercao caixa(*banco, "Ordalim",
                   {"CodVendaCompra", "Categoria", "Historico", "Divisao", "Entrada", "Valor", "Data", "Marca"});
    for (int i = 0; i < n.caixa; ++i) {
        const bool entrada = chance(55);
        caixa({chance(30) ? QVariant(entre(1, std::max(1, n.vendas))) : nulo, categoria(), u(um(kHistoricosCaixa, r)),
               nao, entrada ? sim : nao, entre(500, 2500000) / 100.0,
               datas[size_t(qint64(i) * dias / std::max(1, n.caixa))], nao});
    }
    Insercao conta(
        *banco, "BancosContas",
        {"NomeBanco", "Descricao", "NumeroBanco", "Agencia", "Conta", "NumUltimoCheque", "SaldoAnterior", "Aberta"});
    QList<qint64> contas;
    QStringList descricoes;
    const char* const bancos[][2] = {{"Banco do Brasil", "1"},
                                     {"Caixa Econômica Federal", "104"},
                                     {"Bradesco", "237"},
                                     {"Itaú", "341"},
                                     {"Santander", "33"}};
    for (const auto& b : bancos)
        descricoes << QStringLiteral("Conta movimento %1").arg(u(b[0]));
    for (const auto& b : bancos)
        contas << conta({u(b[0]), descricoes[contas.size()], QString::fromLatin1(b[1]).toInt(),
                         QStringLiteral("%1-%2").arg(entre(1000, 9999)).arg(entre(0, 9)),
                         QStringLiteral("%1-%2").arg(entre(10000, 99999)).arg(entre(0, 9)), QStringLiteral("850000"),
                         0.0, sim});
    Insercao movimento(*banco, "BancosControle",
                       {"CodigoBanco", "CodigoConta", "CodigoCompra", "NumCheque", "Historico", "Valor", "Operacao",
                        "Favorecido", "Nominal", "Cruzado", "DataEmissao", "DataPagamento", "Cancelado", "Conciliado",
                        "Marca"});
    // The cheques' fate has its own stream, so the data generated after the register stays as it was.
    std::mt19937 rc(20090901);
    auto chanceCheque = [&](int porCento) { return std::uniform_int_distribution<int>(1, 100)(rc) <= porCento; };
    for (int i = 0; i < n.movimentos; ++i) {
        const int operacao = entre(0, 3);
        const int dia = int(qint64(i) * dias / std::max(1, n.movimentos));
        // Debits, deposits and credits are reconciled but for the last month. Cheques clear within
        // two months, a few old ones were never cashed, and three in ten of the open ones are
        // post-dated: a few hundred open cheques per account, for the cheque views and reconciliation.
        bool conciliado = dia < dias - 30;
        QVariant pagamento = conciliado ? QVariant(datas[size_t(dia + 2)]) : nulo;
        if (operacao == 0) {
            conciliado = dia < dias - 60 && !chanceCheque(1);
            pagamento = conciliado         ? QVariant(datas[size_t(dia + 2)])
                        : chanceCheque(30) ? QVariant(datas[size_t(dia + 15 + int(rc() % 90))])
                                           : nulo;
        }
        // The register files a movement under a category of its kind's family and names a payee
        // for every kind: the account for a debit, "Conta Corrente" for money coming in.
        const QVariant favorecido = operacao == 0 ? QVariant()
                                    : operacao == 1
                                        ? QVariant(descricoes[i % contas.size()].left(banco::TamanhoFavorecido))
                                        : QVariant(QStringLiteral("Conta Corrente"));
        movimento({contas[i % contas.size()], categoriaBanco(operacao >= 2),
                   chance(20) ? QVariant(entre(1, std::max(1, n.compras))) : nulo,
                   operacao == 0 ? QVariant(QString::number(850000 + i)) : nulo, u(um(kHistoricosBanco, r)),
                   entre(1000, 5000000) / 100.0, operacao,
                   operacao == 0 ? QVariant(u(um(kNomes, r)) + QLatin1Char(' ') + u(um(kSobrenomes, r))) : favorecido,
                   operacao == 0 ? sim : nao, nao, datas[size_t(dia)], pagamento, chance(1) ? sim : nao,
                   conciliado ? sim : nao, nao});
    }
    // The accounts' running totals and cheque counters as the bank program would have left them.
    banco->executa(QStringLiteral(
        "UPDATE BancosContas SET "
        "SaldoAtual = (SELECT ROUND(TOTAL(CASE WHEN m.Operacao >= 2 THEN m.Valor ELSE -m.Valor END), 2) "
        "FROM BancosControle AS m WHERE m.CodigoBanco = BancosContas.CodigoBanco AND m.Cancelado = 0), "
        "SaldoBanco = (SELECT ROUND(TOTAL(CASE WHEN m.Operacao >= 2 THEN m.Valor ELSE -m.Valor END), 2) "
        "FROM BancosControle AS m WHERE m.CodigoBanco = BancosContas.CodigoBanco AND m.Cancelado = 0 "
        "AND m.Conciliado <> 0), "
        "NumUltimoCheque = (SELECT CAST(MAX(CAST(m.NumCheque AS INTEGER)) AS TEXT) FROM BancosControle AS m "
        "WHERE m.CodigoBanco = BancosContas.CodigoBanco AND m.Operacao = 0)"));
    GeraOrdens(*banco, n, cat, inicio, dias, datas);
    GeraRelatoriosProducao(*banco, n, inicio, dias, datas);
    GeraReservas(*banco, inicio, dias);
    GeraPlanoContas(*banco, n);
    GeraAlmoxarifado(*banco, n, datas, dias);
    t.confirma();
}

namespace {

// Raise when the generated data or the schema changes, so a kept database of the old generator is
// not reused.
constexpr const char* kVersaoGerador = "21";

QString PrefixoGuardado() {
    return RodadaDezAnos() ? QStringLiteral("dez-anos-v") : QStringLiteral("movimentado-v");
}

QString Guardado() {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/dados");
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/') + PrefixoGuardado() + QLatin1String(kVersaoGerador) + QStringLiteral(".mdb");
}

QStringList Estrutura(const QString& arquivo) {
    QStringList r;
    auto banco = BancoDados::abre(arquivo);
    QSqlQuery q = banco->consulta(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + QLatin1Char(' ') +
                 q.value(2).toString();
    return r;
}

// The kept file is replaced in one rename, so a benchmark never opens a half-written one.
void Substitui(const QString& novo, const QString& guardado) {
    if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(guardado).constData()) != 0)
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível guardar %1").arg(guardado));
}

} // namespace

ContagemGerada ContagemDezAnos() {
    ContagemGerada n;
    for (int* movimento :
         {&n.vendas, &n.compras, &n.caixa, &n.movimentos, &n.ordensFabrica, &n.linhasEntrega, &n.relatoriosProducao})
        *movimento *= 4;
    n.anos = 10;
    return n;
}

bool RodadaDezAnos() {
    return qEnvironmentVariable("SUITE_BENCH_DEZ_ANOS") == QLatin1String("1");
}

ContagemGerada ContagemDaRodada() {
    return RodadaDezAnos() ? ContagemDezAnos() : ContagemGerada{};
}

const char* NomeDaRodada() {
    return RodadaDezAnos() ? "ten-years" : "busy";
}

QString BancoMovimentadoGuardado() {
    const QString guardado = Guardado();
    if (QFileInfo::exists(guardado)) {
        // A schema changed since the generation makes the kept file useless for a benchmark.
        QTemporaryDir pasta;
        const QString branco = pasta.filePath(QStringLiteral("Branco.mdb"));
        esquema::CriaBancoEmBranco(branco, QString());
        if (Estrutura(guardado) == Estrutura(branco)) return guardado;
    }
    // kept files of earlier generators only take disk space
    const QFileInfo info(guardado);
    for (const QString& velho :
         QDir(info.path()).entryList({PrefixoGuardado() + QStringLiteral("*.mdb*")}, QDir::Files))
        if (!velho.startsWith(info.fileName())) QFile::remove(info.dir().filePath(velho));
    const QString novo = guardado + QStringLiteral(".novo");
    // a journal left by a generation that died would be rolled into the new file
    QFile::remove(novo + QStringLiteral("-journal"));
    GeraBancoMovimentado(novo);
    Substitui(novo, guardado);
    return guardado;
}

void GuardaBancoMovimentado(const QString& arquivo) {
    const QString guardado = Guardado();
    const QString novo = guardado + QStringLiteral(".novo");
    QFile::remove(novo);
    if (!QFile::copy(arquivo, novo))
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível copiar %1").arg(arquivo));
    Substitui(novo, guardado);
}

void CopiaBancoMovimentado(const QString& destino) {
    const QString origem = BancoMovimentadoGuardado();
    QFile::remove(destino);
    QFile::remove(destino + QStringLiteral("-journal"));
    if (!QFile::copy(origem, destino))
        throw comum::ErroBanco(3043, QStringLiteral("não foi possível copiar %1 para %2").arg(origem, destino));
}

void AbreBancoDoPrograma(const QString& arquivo, bool dado, const QString& pastaDados, const QString& executavel) {
    if (!dado) CopiaBancoMovimentado(arquivo);
    if (!QFileInfo::exists(arquivo)) {
        QElapsedTimer t;
        t.start();
        GeraBancoMovimentado(arquivo);
        Mostra({.nome = "generate the busy factory's database", .valor = Ms(t)});
    }
    comum::Programa& p = comum::programa();
    p.identidade.executavel = executavel;
    p.pastaDados = pastaDados;
    p.banco = comum::BancoDados::abre(arquivo);
}

namespace {
// The platform is chosen before the application exists.
bool SemTela() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}
} // namespace

struct AmbienteBench::Partes {
    Partes(int& argc, char** argv) : semTela(SemTela()), app(argc, argv) {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QDir(pasta.path()).mkpath(QStringLiteral("Dados"));
    }
    bool semTela;
    QApplication app;
    comum::teste::InstalaFalsos falsos;
    QTemporaryDir pasta;
};

AmbienteBench::AmbienteBench(int& argc, char** argv)
    : partes_(std::make_unique<Partes>(argc, argv)), dado_(argc > 1),
      arquivo_(dado_ ? QString::fromLocal8Bit(argv[1]) : partes_->pasta.filePath(QStringLiteral("Dados/Empresa.mdb"))) {
}

AmbienteBench::~AmbienteBench() {
    // The program record is static and outlives the application: its database closes here, while
    // Qt's database drivers and the data folder still exist.
    comum::programa().banco.reset();
}

void AmbienteBench::abre(const QString& executavel) {
    AbreBancoDoPrograma(arquivo_, dado_, partes_->pasta.path() + QLatin1Char('/'), executavel);
}

} // namespace bench
