#pragma once

#include <cstddef>
#include <iterator>

namespace printing {

/// What the body report prints by body type: its title, the numbers of its
/// sections and the roles of the council board.
namespace bodyreport {

struct BodyType {
    const char* codigo;
    const char* titulo;
    int grupo;  // column of the heading numbers below
};

// The kind of an annexed body is its title from the 11th character on.
constexpr BodyType kBodyTypes[] = {
    {"01", "PREFEITURA", 0},
    {"02", "CÂMARA", 1},
    {"03", "ANEXO A - AUTARQUIA", 2},
    {"04", "ANEXO B - SOCIEDADE DE ECONOMIA MISTA", 3},
    {"05", "ANEXO B - FUNDAÇÃO", 3},
    {"06", "ANEXO B - EMPRESA PÚBLICA", 3},
};

enum Section {
    RazaoSocial,
    Objetivo,
    ExercicioFinanceiro,
    Endereco,
    DirigenteAtual,
    DirigentesExercicio,
    Servidores,
    ControleInternoAtual,
    ControleInternoExercicio,
    ComissaoAtual,
    ComissaoExercicio,
    Licitacoes,
    Informatica,
};

/// A numbered heading and its number for the city hall, the council, an
/// autarchy and the other annexed bodies (0: the body has no such section).
struct Heading {
    Section section;
    const char* texto;
    int numero[4];
};

constexpr Heading kHeadings[] = {
    {RazaoSocial, "Razão Social", {0, 0, 1, 2}},
    {Objetivo, "Objetivo", {0, 0, 2, 3}},
    {ExercicioFinanceiro, "Exercício Financeiro", {0, 0, 0, 4}},
    {Endereco, "Endereço", {1, 1, 3, 5}},
    {DirigenteAtual, "Dirigente Atual", {0, 0, 4, 6}},
    {DirigentesExercicio, "Dirigente(s) no Exercício", {0, 0, 5, 7}},
    {Servidores, "Quantidade de Servidores em 31/12 - Dados do Exercício", {6, 5, 6, 8}},
    {ControleInternoAtual, "Responsável pelo Controle Interno Atual", {7, 6, 7, 9}},
    {ControleInternoExercicio, "Responsável pelo Controle Interno no Exercício", {8, 7, 8, 10}},
    {ComissaoAtual, "Comissão Permanente de Licitação Atual - Presidente", {9, 8, 9, 11}},
    {ComissaoExercicio, "Comissão Permanente de Licitação no Exercício - Presidente", {10, 9, 10, 12}},
    {Licitacoes, "Procedimentos Licitatórios - Dados do Exercício", {11, 10, 11, 13}},
    {Informatica, "Grau de Informatização Atual", {12, 11, 12, 14}},
};
static_assert([] {
    for (std::size_t i = 0; i < std::size(kHeadings); ++i) {
        if (kHeadings[i].section != Section(i))
            return false;
    }
    return true;
}(), "the headings stand in the order of their sections");

/// The roles of the council board, current ("11" to "14") and in the
/// exercise ("15" to "18").
struct BoardMember {
    const char* codigo;
    const char* cargo;
};

constexpr BoardMember kMesaAtual[] = {
    {"11", "Presidente"}, {"12", "Vice-Presidente"}, {"13", "Primeiro Secretário"}, {"14", "Segundo Secretário"}};
constexpr BoardMember kMesaExercicio[] = {
    {"15", "Presidente"}, {"16", "Vice-Presidente"}, {"17", "Primeiro Secretário"}, {"18", "Segundo Secretário"}};

}  // namespace bodyreport
}  // namespace printing
