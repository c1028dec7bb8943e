"""Type tables: accessors give the object's own table, arguments take any mapping."""

import gc
from collections.abc import MutableMapping

import pytest

import nibwell
from conftest import FUNCTION_TYPES, HEADER, PARAMETER_TYPES


def test_accessor_changes_its_own_table_and_nothing_else(shapes):
    given = dict(FUNCTION_TYPES)
    documented = nibwell.Nibwell(HEADER, "", given, PARAMETER_TYPES)
    table = documented.functionCppPyTypes()
    table["int"] = "int"
    del table["void"]
    assert dict(documented.functionCppPyTypes()) == {
        "double": "float", "std::string": "str", "int": "int"}
    assert given == FUNCTION_TYPES
    assert dict(documented.parameterCppPyTypes()) == PARAMETER_TYPES
    # Records keep the copies they were built with.
    assert documented.functions()[0].functionCppPyTypes() == FUNCTION_TYPES


@pytest.mark.parametrize("owner", ["set", "function", "class"])
def test_every_owner_hands_out_its_own_tables(shapes, owner):
    target = {"set": shapes, "function": shapes.functions()[0],
              "class": shapes.classes()[0]}[owner]
    function_table = target.functionCppPyTypes()
    function_table["int"] = "int"
    assert target.functionCppPyTypes()["int"] == "int"
    assert "int" not in target.parameterCppPyTypes()
    target.parameterCppPyTypes().clear()
    assert len(target.parameterCppPyTypes()) == 0 and len(function_table) == 4


def test_a_table_keeps_its_owner_alive():
    table = nibwell.Nibwell(HEADER, "", FUNCTION_TYPES).functionCppPyTypes()
    gc.collect()
    table["int"] = "int"
    assert dict(table) == dict(FUNCTION_TYPES, int="int")


def test_table_is_a_mutable_mapping():
    table = nibwell.TypeTable({"b": "2", "a": "1"})
    assert isinstance(table, MutableMapping)
    assert list(table) == ["a", "b"] and list(table.items()) == [("a", "1"), ("b", "2")]
    assert table == {"a": "1", "b": "2"} and table != {"a": "1"}
    assert table.get("c") is None and "a" in table and 1 not in table
    table.update(c="3")
    assert table.pop("c") == "3" and table.setdefault("d", "4") == "4"
    with pytest.raises(KeyError):
        table["missing"]
    with pytest.raises(KeyError):
        del table["missing"]
    with pytest.raises(TypeError):
        table["e"] = 5  # type: ignore[assignment]
    # Iteration runs over a snapshot, so the table may change inside the loop.
    for key in table:
        del table[key]
    assert len(table) == 0
    assert repr(nibwell.TypeTable({"x": "y"})) == "TypeTable({'x': 'y'})"


@pytest.mark.parametrize("tables", [
    (FUNCTION_TYPES, PARAMETER_TYPES),
    (nibwell.TypeTable(FUNCTION_TYPES), nibwell.TypeTable(PARAMETER_TYPES)),
])
def test_table_arguments_take_any_mapping(shapes, tables):
    stream = nibwell.InputStream(HEADER.read_bytes())
    while nibwell.getDocStringType(stream) != "function":
        stream.readline()
    function = nibwell.NibwellFunction(stream, "", "", *tables)
    assert function == shapes.functions()[0]


def test_table_arguments_must_map_str_to_str():
    for bad in [{"double": 1}, {2: "float"}]:
        with pytest.raises(TypeError):
            nibwell.Nibwell(HEADER, "", bad)
    with pytest.raises(TypeError):
        nibwell.Nibwell(HEADER, "", [("double", "float")])
